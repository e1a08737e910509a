#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"

enum class MXRewardedAdResult;

// The game's facade over the ad wrapper: starts the ad SDK, shows the banner once it is
// ready, runs the automatic interstitial timer (held while a popup is open, restarted by a
// watched rewarded video), and turns every rewarded request's outcome into eRewardedResult.
class AdvertisingManager : public SceneSingleton<AdvertisingManager>
{
public:
    enum class eRewardedResult
    {
        NOT_READY = 0,
        CANCELED = 1,
        SUCCESS = 2,
    };
    using RewardedResultCallback = std::function<void(eRewardedResult)>;

    // The ad network's application key: a setting of the scene, never logged.
    std::string _appKey;
    // Set once the wrapper reports its SDK ready; never cleared.
    bool IsAdsInitialized = false;
    // Seconds counted toward the next automatic interstitial.
    int CounterToShowAutoIntersitial = 0;
    // The pending rewarded request's callback, if any.
    RewardedResultCallback RewardedCallback;
    // After every rewarded video watched to the end.
    Event<> OnRewardedWatched;

    // Starts the SDK poll and the interstitial timer; from the start-up sequence.
    void Initialize();
    // `resultCb` gets NOT_READY at once when no video is available; otherwise the video plays
    // and `resultCb` gets CANCELED or SUCCESS when it ends. A newer request replaces a pending
    // one, whose callback is then never called.
    void ShowRewarded(RewardedResultCallback resultCb);
    // True when an interstitial was ready and asked to show.
    bool ShowIntersitial();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void LoadIntersitial();

    // The wrapper's callbacks.
    void OnSdkInit();
    void RewardedAdResultCallback(MXRewardedAdResult result);
    void OnBannerAdsLoadedEvent() {}
    void OnBannerAdsFailedEvent(const std::string& errorMessage);
    void OnInterstitialLoadedEvent(const std::string&) {}
    void OnInterstitialFailedEvent(int code, const std::string& description);
    void OnInterstitialShownEvent();
    void OnInterstitialExpired(const std::string&);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool IsPopupActive();
    Routine IInitialize();

    // Unsubscribed when this manager goes (the wrapper outlives a scene).
    std::vector<std::function<void()>> unsubscribers;
};
