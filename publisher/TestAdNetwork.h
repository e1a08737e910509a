#pragma once

#include <functional>

#include "publisher/ImpressionData.h"

// A local ad network in test mode, behaving like a real one: its SDK reports itself ready a
// second after start, rewarded videos and interstitials load in the background, a shown
// rewarded video runs for its length and then reports how it ended, each shown ad raises one
// impression with a small revenue figure, and the banner has a loaded and a shown state. What
// it does is directed from outside: by the player in the window (skip, close), by the script's
// "ads" commands in headless runs. Times are real seconds since start-up, passed in.
class TestAdNetwork
{
public:
    enum class eVideoEnd
    {
        FAILED,
        SKIPPED,
        FINISHED,
    };
    // What the next rewarded videos do.
    enum class eRewardedMode
    {
        FINISHED,
        SKIPPED,
        FAILED,
        // No video is available at all.
        NONE,
    };

    static constexpr double SdkStartSeconds = 1.0;
    static constexpr double LoadSeconds = 1.0;
    // A video directed to be skipped is closed this long after it starts.
    static constexpr double SkipAfterSeconds = 1.0;
    // An interstitial can be closed after this long, and closes by itself then when nobody
    // is there to close it.
    static constexpr double InterstitialSeconds = 3.0;

    eRewardedMode RewardedMode = eRewardedMode::FINISHED;
    bool InterstitialAvailable = true;
    double VideoSeconds = 5.0;
    // Headless runs: shown ads end by themselves as directed. The window turns it off and
    // lets the player close them.
    bool IsAutomatic = true;

    // Reported as they happen.
    std::function<void()> OnSdkReady;
    std::function<void(eVideoEnd)> OnRewardedEnded;
    std::function<void()> OnInterstitialLoaded;
    std::function<void()> OnInterstitialShown;
    std::function<void()> OnBannerLoaded;
    std::function<void(const ImpressionData&)> OnImpression;

    void Start(double now);
    // Advances the network to `now`, reporting what happened meanwhile.
    void Update(double now);

    bool IsSdkReady() const { return sdkReady; }
    // A video stays available while one plays (the network has the next one cached).
    bool IsRewardedAvailable() const;
    // False (nothing happens) when no video is available. A show while a video plays joins
    // it: that video ends once, as directed.
    bool ShowRewarded(double now);
    bool IsShowingRewarded() const { return rewardedShowing; }
    double RewardedSecondsLeft(double now) const;
    // The player's close button: a skip before the end, the finish after it.
    void CloseRewarded(double now);

    void LoadInterstitial(double now);
    bool IsInterstitialReady() const;
    bool ShowInterstitial(double now);
    bool IsShowingInterstitial() const { return interstitialShowing; }
    double InterstitialShownAt() const { return interstitialShownAt; }
    // Closes the interstitial once it may be closed; false before that.
    bool CloseInterstitial(double now);

    void LoadBanner(double now);
    void ShowBanner() { bannerWanted = true; }
    void HideBanner() { bannerWanted = false; }
    bool IsBannerShown() const { return bannerWanted && bannerLoaded; }

    int RewardedShown() const { return rewardedShown; }
    int InterstitialsShown() const { return interstitialsShown; }

private:
    void EndRewarded(eVideoEnd end, double now);
    void Impression(const char* unit, double revenue);

    bool started = false;
    bool sdkReady = false;
    bool readyReportPending = false;
    double sdkReadyAt = 0.0;
    bool rewardedLoaded = false;
    double rewardedLoadedAt = -1.0;
    bool rewardedShowing = false;
    double rewardedStartedAt = 0.0;
    bool interstitialLoaded = false;
    double interstitialLoadedAt = -1.0;
    bool interstitialShowing = false;
    double interstitialShownAt = 0.0;
    bool bannerLoaded = false;
    double bannerLoadedAt = -1.0;
    bool bannerWanted = false;
    bool bannerImpression = false;
    int rewardedShown = 0;
    int interstitialsShown = 0;
};
