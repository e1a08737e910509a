/*
 * Stored switch changes reach these static flags only when RefreshSettingsVar runs again.
 */
#include "economy/GlobalVariables.h"

#include "economy/PrefUtility.h"

void GlobalVariables::RefreshSettingsVar()
{
    isSoundActive = Utility::PrefUtility::GetSoundState();
    isHapticActive = Utility::PrefUtility::GetVibrationState();
}
