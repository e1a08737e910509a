#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "publisher/ImpressionData.h"
#include "publisher/TestAdNetwork.h"

// How a rewarded video ended, as the ad wrapper reports it.
enum class MXRewardedAdResult
{
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};

// The publisher's ad wrapper over the ad network: banner, interstitials, rewarded videos.
// Every call returns at once and reports later through the events, on the main thread. It
// lives on an object kept across scene loads, like the SDK it stands for.
class MXAdvertisementManager : public SceneSingleton<MXAdvertisementManager>
{
public:
    // Length of the application key the ad network issues.
    static constexpr std::size_t AppKeyLength = 9;

    Event<> OnMoxburyAdsSdkInitializedEvent;
    Event<> OnMoxburyAdsAdLoadedEvent;
    Event<const std::string&> OnMoxburyAdsAdFailedEvent;
    Event<const std::string&> OnMoxburyAdsInterstitialLoadedEvent;
    struct ErrorRecord
    {
        int code = 0;
        std::string description;
    };
    Event<const ErrorRecord&> OnMoxburyAdsInterstitialFailedEvent;
    Event<> OnMoxburyAdsInterstitialShownEvent;
    Event<const std::string&> OnMoxburyAdsInterstitialExpiredEvent;
    // One per ad impression.
    Event<const ImpressionData&> OnImpressionDataReadyEvent;
    // Called once for each showRewardedVideo.
    std::function<void(MXRewardedAdResult)> rewardedAdResultCallback;

    // Starts the SDK with the application key (a setting; never logged).
    void init(const std::string& appKey);
    bool isRewardedVideoAvailable() const;
    void showRewardedVideo();
    void loadBanner();
    void showBanner();
    void hideBanner();
    bool isInterstitialReady() const;
    void loadInterstitial();
    void showInterstitial();

    // The network behind it, for the window's ad screens and the script's "ads" commands.
    TestAdNetwork& Network() { return network; }
    const TestAdNetwork& Network() const { return network; }

protected:
    void Awake() override;
    void Update() override;

private:
    double Now() const;

    TestAdNetwork network;
};
