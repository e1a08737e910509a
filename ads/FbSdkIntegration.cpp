#include "ads/FbSdkIntegration.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "publisher/SocialSdk.h"

void FbSdkIntegration::Awake()
{
    SocialSdk* sdk = SocialSdk::Instance;
    if (sdk == nullptr)
    {
        Log::Error("Social SDK is not available");
        return;
    }
    if (sdk->IsInitialized())
    {
        Log::Info("Social SDK is already initialized");
        sdk->ActivateApp();
        return;
    }
    // The hide callback stays with the SDK after this scene: it holds the engine's clock, which
    // lives as long as the SDK, never this component.
    Clock& clock = GetScene().GetEngine().GetClock();
    sdk->Init([this] { InitCallback(); },
              [&clock](bool isGameShown) { clock.SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void FbSdkIntegration::InitCallback()
{
    SocialSdk* sdk = SocialSdk::Instance;
    if (sdk != nullptr && sdk->IsInitialized())
    {
        Log::Info("Social SDK initialized");
        sdk->ActivateApp();
    }
    else
    {
        Log::Error("Failed to initialize the social SDK");
    }
}
