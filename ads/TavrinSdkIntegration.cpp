/*
 * Logs TavrinCore's idfa on Start, or an empty value when there is no instance.
 */
#include "ads/TavrinSdkIntegration.h"

#include "engine/platform/Log.h"
#include "publisher/TavrinCore.h"

void TavrinSdkIntegration::Start()
{
    Log::Info("TAVRIN IDFA:" + (TavrinCore::Instance != nullptr ? TavrinCore::Instance->idfa : std::string()));
}

