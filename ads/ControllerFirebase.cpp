/*
 * Starts app analytics and forwards ad impressions to it. Awake keeps the first instance, launches
 * the dependency check, whose result arrives on a worker thread, and subscribes to the ad
 * wrapper's impressions if the wrapper exists by then. Each impression with revenue is logged
 * under two event names. OnDestroy removes the listener and waits for the check before the base
 * class finishes.
 */
#include "ads/ControllerFirebase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "publisher/AppAnalytics.h"
#include "publisher/ImpressionData.h"
#include "publisher/MXAdvertisementManager.h"

namespace
{
const char* StatusName(AppAnalytics::eDependencyStatus status)
{
    switch (status)
    {
    case AppAnalytics::eDependencyStatus::AVAILABLE:
        return "Available";
    case AppAnalytics::eDependencyStatus::UNAVAILABLE_OTHER:
        return "UnavailableOther";
    }
    // Reached by a value outside the listed enumerators.
    return "Unknown";
}

// Runs on the SDK's worker thread: it touches only the SDK and the log.
void OnDependencyCheck(AppAnalytics::eDependencyStatus status)
{
    AppAnalytics::SetAnalyticsCollectionEnabled(true);
    if (status == AppAnalytics::eDependencyStatus::AVAILABLE)
        (void)AppAnalytics::DefaultInstance();
    else
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") + StatusName(status));
}
} // namespace

void ControllerFirebase::Awake()
{
    if (Instance != nullptr && Instance != this)
    {
        GetGameObject().SetActive(false);
        GetScene().Destroy(GetGameObject());
        // Leaves before the base Awake and the subscription, so a copy neither starts a second
        // check nor logs impressions twice.
        return;
    }
    SceneSingleton::Awake();
    GetScene().DontDestroyOnLoad(GetGameObject());
    AppAnalytics::CheckAndFixDependenciesAsync(OnDependencyCheck);
    if (MXAdvertisementManager* ads = MXAdvertisementManager::Instance)
    {
        impressionListener = ads->OnImpressionDataReadyEvent.AddListener(
            [this](const ImpressionData& impression) { OnImpressionTrackedEvent(impression); });
        // The flag tells whether a listener exists; the id alone starts at 0 and does not show it.
        isSubscribed = true;
    }
}

void ControllerFirebase::OnDestroy()
{
    // A rejected copy is destroyed too, and must not tear down what the kept instance set up.
    if (Instance != this)
        return;
    if (isSubscribed && MXAdvertisementManager::Instance != nullptr)
        MXAdvertisementManager::Instance->OnImpressionDataReadyEvent.RemoveListener(impressionListener);
    // The check's worker must not outlive the program's last scene.
    AppAnalytics::WaitForDependencyCheck();
    SceneSingleton::OnDestroy();
}

void ControllerFirebase::OnImpressionTrackedEvent(const ImpressionData& impressionData)
{
    // Tests whether a revenue is present, not its size: a revenue of 0 is still logged. The value
    // is dereferenced below, so this check has to come first.
    if (!impressionData.revenue)
        return;
    const AppAnalytics::Parameters parameters = {
        {"ad_platform", std::string("ironSource")},
        {"ad_source", impressionData.adNetwork},
        {"ad_unit_name", impressionData.instanceName},
        {"ad_format", impressionData.adUnit},
        {"value", *impressionData.revenue},
        {"currency", std::string("USD")},
    };
    // Both events share one parameter set, so their figures agree.
    AppAnalytics::LogEvent(AdImpressionEvent, parameters);
    AppAnalytics::LogEvent(CustomAdImpressionEvent, parameters);
}
