/*
 * Passes the game's ad calls on to the owned network and turns the network's callbacks into events
 * and one result callback. Awake does this wiring, so it has to run before init starts the
 * network, or early reports would find no listener. Update then moves the network forward each
 * frame. Every call that needs a time takes it from Now, so load times and video lengths are
 * measured on one real-time clock.
 */
#include "publisher/MXAdvertisementManager.h"

#include "engine/core/Clock.h"
#include "engine/platform/Log.h"

void MXAdvertisementManager::Awake()
{
    Instance = this;
    network.OnSdkReady = [this] { OnMoxburyAdsSdkInitializedEvent.Invoke(); };
    // The cast relies on both enums listing their values in the same order: SKIPPED is 1 and
    // becomes Skipped = 1. Reordering either one would silently deliver wrong results.
    network.OnRewardedEnded = [this](TestAdNetwork::eVideoEnd end) {
        // One result per video: the callback stays set for the next one.
        if (rewardedAdResultCallback)
            rewardedAdResultCallback(static_cast<MXRewardedAdResult>(end));
    };
    network.OnInterstitialLoaded = [this] { OnMoxburyAdsInterstitialLoadedEvent.Invoke("interstitial"); };
    network.OnInterstitialShown = [this] { OnMoxburyAdsInterstitialShownEvent.Invoke(); };
    network.OnBannerLoaded = [this] { OnMoxburyAdsAdLoadedEvent.Invoke(); };
    network.OnImpression = [this](const ImpressionData& impression) { OnImpressionDataReadyEvent.Invoke(impression); };
}

double MXAdvertisementManager::Now() const
{
    return Time().RealtimeSinceStartup();
}

void MXAdvertisementManager::Update()
{
    network.Update(Now());
}

void MXAdvertisementManager::init(const std::string& appKey)
{
    if (appKey.size() != AppKeyLength)
        Log::Error("Ad SDK: the application key is not " + std::to_string(AppKeyLength) +
                   " characters long; the test network starts all the same");
    network.Start(Now());
}

bool MXAdvertisementManager::isRewardedVideoAvailable() const
{
    return network.IsRewardedAvailable();
}

void MXAdvertisementManager::showRewardedVideo()
{
    network.ShowRewarded(Now());
}

void MXAdvertisementManager::loadBanner()
{
    network.LoadBanner(Now());
}

void MXAdvertisementManager::showBanner()
{
    network.ShowBanner();
}

void MXAdvertisementManager::hideBanner()
{
    network.HideBanner();
}

bool MXAdvertisementManager::isInterstitialReady() const
{
    return network.IsInterstitialReady();
}

void MXAdvertisementManager::loadInterstitial()
{
    network.LoadInterstitial(Now());
}

void MXAdvertisementManager::showInterstitial()
{
    network.ShowInterstitial(Now());
}
