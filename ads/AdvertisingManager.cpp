/*
 * Connects the ad wrapper's events to the game and times the automatic interstitials. Awake starts
 * the wrapper and subscribes to it, and OnSdkInit then sets the flag that the IInitialize routine
 * polls for. From there the routine asks for the first banner and interstitial and counts
 * CounterToShowAutoIntersitial up to a configured limit, while a finished rewarded video may set
 * that same counter back to 0. Rewarded requests take their own path: ShowRewarded stores one
 * callback and RewardedAdResultCallback consumes it. OnDestroy must undo the subscriptions,
 * because the listeners capture this object.
 */
#include "ads/AdvertisingManager.h"

#include <utility>

#include "ads/TavrinEventManager.h"
#include "economy/GameConfigManager.h"
#include "effects/IPopupRequests.h"
#include "engine/core/Awaiters.h"
#include "engine/platform/Log.h"
#include "publisher/MXAdvertisementManager.h"

namespace
{
// Seconds between two polls of the SDK, and what each poll counts toward the first
// interstitial (one unit).
constexpr float SdkPollSeconds = 0.5f;
// Seconds between asking for the banner and showing it.
constexpr float BannerDelay = 2.0f;
// Seconds per unit of the interstitial counter, and also the interval at which an open popup is
// looked at again.
constexpr float CountStep = 1.0f;
// How long an interstitial that fell due during a popup waits after the popup closes.
constexpr float AfterPopupDelay = 5.0f;

// Returns the undo action for a subscription, so that listeners of different event types fit in
// one list. The action keeps a reference to the event and must not run once the event is gone.
template <class E, class F> std::function<void()> Subscribe(E& event, F&& listener)
{
    const auto id = event.AddListener(std::forward<F>(listener));
    return [&event, id] { event.RemoveListener(id); };
}
} // namespace

void AdvertisingManager::Awake()
{
    Instance = this;
    MXAdvertisementManager& wrapper = *MXAdvertisementManager::Instance;
    wrapper.init(_appKey);
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsSdkInitializedEvent, [this] { OnSdkInit(); }));
    // This is a single callback slot, not an event, so it has no listener id and OnDestroy clears
    // it by hand.
    wrapper.rewardedAdResultCallback = [this](MXRewardedAdResult result) { RewardedAdResultCallback(result); };
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsAdLoadedEvent, [this] { OnBannerAdsLoadedEvent(); }));
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsAdFailedEvent,
                                      [this](const std::string& message) { OnBannerAdsFailedEvent(message); }));
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsInterstitialLoadedEvent,
                                      [this](const std::string& ev) { OnInterstitialLoadedEvent(ev); }));
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsInterstitialFailedEvent,
                                      [this](const MXAdvertisementManager::ErrorRecord& error) {
                                          OnInterstitialFailedEvent(error.code, error.description);
                                      }));
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsInterstitialShownEvent, [this] { OnInterstitialShownEvent(); }));
    unsubscribers.push_back(Subscribe(wrapper.OnMoxburyAdsInterstitialExpiredEvent,
                                      [this](const std::string& ev) { OnInterstitialExpired(ev); }));
}

void AdvertisingManager::OnDestroy()
{
    // The undo actions refer to events inside the wrapper, so they may run only while the wrapper
    // still exists.
    if (MXAdvertisementManager::Instance != nullptr)
    {
        for (const auto& unsubscribe : unsubscribers)
            unsubscribe();
        MXAdvertisementManager::Instance->rewardedAdResultCallback = nullptr;
    }
    SceneSingleton::OnDestroy();
}

void AdvertisingManager::Initialize()
{
    // Call this once: a second routine would advance the same counter, and interstitials would
    // fall due too early.
    StartRoutine(IInitialize());
}

bool AdvertisingManager::IsPopupActive()
{
    // Without a popup service no popup counts as open, so the timer is not held.
    return IPopupRequests::Instance != nullptr && IPopupRequests::Instance->IsPopUpActive();
}

Routine AdvertisingManager::IInitialize()
{
    Log::Info("Advertising manager SDK initialize waiting");
    bool isInitialShow = true;
    int adsInitializeTime = 0;
    // Ends only when OnSdkInit has set the flag; until then no banner or interstitial is
    // requested. If the flag is already set, the poll count stays 0.
    while (!IsAdsInitialized)
    {
        ++adsInitializeTime;
        co_await WaitForSeconds(SdkPollSeconds);
    }
    Log::Info("Advertising manager SDK INITIALIZED");
    LoadBanner();
    // Rewarded videos are loaded by the wrapper itself; nothing is shown here that the
    // player did not ask for.
    LoadIntersitial();
    co_await WaitForSeconds(BannerDelay);

    MXAdvertisementManager::Instance->showBanner();
    Log::Info("Show banner");
    // Applies to the first interstitial only; after that the limit is IntersitialPeriod.
    int interShowLimit = GameConfigManager::Instance->IntersitialFirstShow;

    while (true)
    {
        if (isInitialShow)
        {
            // The SDK polls count toward the first interstitial, one unit each.
            CounterToShowAutoIntersitial = adsInitializeTime;
            isInitialShow = false;
        }
        else
        {
            CounterToShowAutoIntersitial = 0;
        }

        bool isDue = false;
        while (!isDue)
        {
            // Raised before the test, so the counter is at least 1 below this line, and a 0 seen
            // later can only come from a reset during a wait.
            ++CounterToShowAutoIntersitial;
            if (CounterToShowAutoIntersitial < interShowLimit)
            {
                co_await WaitForSeconds(CountStep);
                continue;
            }
            // Remembered before the wait, because afterwards the popup is closed in either case
            // and the extra delay could not be decided.
            const bool wasPopupActive = IsPopupActive();
            while (IsPopupActive())
                co_await WaitForSeconds(CountStep);
            if (CounterToShowAutoIntersitial == 0)
            {
                // A watched rewarded video restarted the count meanwhile.
                co_await WaitForSeconds(CountStep);
                // Counting starts over against the same limit, so a first interstitial that has
                // not come yet still uses the first-show limit.
                continue;
            }
            if (wasPopupActive)
                co_await WaitForSeconds(AfterPopupDelay);
            isDue = true;
        }

        // Read again in each round, so a changed setting takes effect from the next period.
        interShowLimit = GameConfigManager::Instance->IntersitialPeriod;
        Log::Info("Intersitial>>>>>>>>>>>>>>>>>>>>");
        // One that is not ready is simply skipped: the next is due a full period later.
        ShowIntersitial();
        // With a limit of 1 or less the counting loop may finish without waiting; this is then the
        // one point where the routine gives way to the rest of the game.
        co_await NextFrame();
    }
}

void AdvertisingManager::ShowRewarded(RewardedResultCallback resultCb)
{
    MXAdvertisementManager& wrapper = *MXAdvertisementManager::Instance;
    if (!wrapper.isRewardedVideoAvailable())
    {
        // Calling an empty std::function throws, so a request without a callback is let through
        // quietly. A callback already pending is left alone on this path.
        if (resultCb)
            resultCb(eRewardedResult::NOT_READY);
        return;
    }
    // Stored before the video is started, so that a result arriving during the call below already
    // finds it.
    RewardedCallback = std::move(resultCb);
    wrapper.showRewardedVideo();
}

void AdvertisingManager::RewardedAdResultCallback(MXRewardedAdResult result)
{
    // Taken out first: the callback may ask for the next video at once.
    RewardedResultCallback callback = std::exchange(RewardedCallback, nullptr);
    switch (result)
    {
    // The requester is not told a failed video from a skipped one: both give CANCELED, and neither
    // touches the interstitial counter or the watched event.
    case MXRewardedAdResult::Failed:
    case MXRewardedAdResult::Skipped:
        if (callback)
            callback(eRewardedResult::CANCELED);
        break;
    case MXRewardedAdResult::Finished:
        // Done before the callback and the event, so both already see the restarted count. It
        // applies even when nobody waits for the result.
        if (GameConfigManager::Instance->ResetIntersitialAfterRewardedWatch)
            CounterToShowAutoIntersitial = 0;
        TavrinEventManager::Instance->RewardedWatched();
        if (callback)
            callback(eRewardedResult::SUCCESS);
        // Comes after the requester's own callback, so listeners run when that callback has done
        // its work.
        OnRewardedWatched.Invoke();
        break;
    }
}

bool AdvertisingManager::ShowIntersitial()
{
    MXAdvertisementManager& wrapper = *MXAdvertisementManager::Instance;
    // A false result requests no load; new loads come from the failed, shown and expired events.
    if (!wrapper.isInterstitialReady())
        return false;
    wrapper.showInterstitial();
    return true;
}

void AdvertisingManager::LoadBanner()
{
    MXAdvertisementManager::Instance->loadBanner();
}

void AdvertisingManager::ShowBanner()
{
    MXAdvertisementManager::Instance->showBanner();
}

void AdvertisingManager::HideBanner()
{
    MXAdvertisementManager::Instance->hideBanner();
}

void AdvertisingManager::LoadIntersitial()
{
    MXAdvertisementManager::Instance->loadInterstitial();
}

void AdvertisingManager::OnSdkInit()
{
    // Sets only the flag; the routine notices it at its next poll, up to half a second later.
    IsAdsInitialized = true;
    Log::Info("AD SDK INITIALIZED");
}

void AdvertisingManager::OnBannerAdsFailedEvent(const std::string& errorMessage)
{
    Log::Info("OnBannerAdsFailedEvent:" + errorMessage);
}

void AdvertisingManager::OnInterstitialFailedEvent(int code, const std::string& description)
{
    Log::Info(std::to_string(code) + " " + description);
    LoadIntersitial();
}

void AdvertisingManager::OnInterstitialShownEvent()
{
    TavrinEventManager::Instance->IntersitialAd();
    // The interstitial on screen is used up, so the next one is requested now and has the coming
    // period to load.
    LoadIntersitial();
}

void AdvertisingManager::OnInterstitialExpired(const std::string&)
{
    LoadIntersitial();
}
