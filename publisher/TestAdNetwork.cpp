/*
 * Simulates an ad network as a set of flags and due times that Update compares with the time
 * passed in. Start schedules readiness, the load calls schedule a due time, and nothing becomes
 * loaded until an Update reaches it, so Update has to be called regularly with a clock that does
 * not run backwards. A negative due time means that no load has been requested. Callbacks run
 * directly inside Update and the show and close calls, after the state they report has been set.
 */
#include "publisher/TestAdNetwork.h"

#include <algorithm>
#include <utility>

namespace
{
// Revenue of one test impression, US dollars.
constexpr double RewardedRevenue = 0.012;
constexpr double InterstitialRevenue = 0.006;
constexpr double BannerRevenue = 0.0008;
} // namespace

void TestAdNetwork::Start(double now)
{
    if (started)
    {
        // A second start (a reloaded game scene): report readiness again at the next update,
        // once the new listener has subscribed.
        readyReportPending = sdkReady;
        return;
    }
    started = true;
    sdkReadyAt = now + SdkStartSeconds;
}

void TestAdNetwork::Update(double now)
{
    if (started && !sdkReady && now >= sdkReadyAt)
    {
        sdkReady = true;
        // The first rewarded video loads without being asked for, unlike the banner and
        // interstitials. Started at 10 s, the SDK is ready at about 11 s and a video at about 12
        // s, each at the first Update past that time.
        rewardedLoadedAt = now + LoadSeconds;
        if (OnSdkReady)
            OnSdkReady();
    }
    if (!sdkReady)
        return;
    // The flag is cleared before the callback runs, so a second start is reported once, and a
    // start made from within the callback can set it again for the next update.
    if (std::exchange(readyReportPending, false) && OnSdkReady)
        OnSdkReady();
    if (!rewardedLoaded && !rewardedShowing && rewardedLoadedAt >= 0.0 && now >= rewardedLoadedAt)
        rewardedLoaded = true;
    // A load requested before the SDK is ready keeps its due time and completes on the first
    // Update that finds both conditions met.
    if (!interstitialLoaded && interstitialLoadedAt >= 0.0 && now >= interstitialLoadedAt)
    {
        interstitialLoaded = true;
        // Clearing the due time allows LoadInterstitial to schedule another load once this one has
        // been shown.
        interstitialLoadedAt = -1.0;
        if (OnInterstitialLoaded)
            OnInterstitialLoaded();
    }
    if (!bannerLoaded && bannerLoadedAt >= 0.0 && now >= bannerLoadedAt)
    {
        // The due time is left set on purpose of the guard in LoadBanner: the banner loads once
        // and stays loaded.
        bannerLoaded = true;
        if (OnBannerLoaded)
            OnBannerLoaded();
    }
    // The flag is not reset by hiding, so hiding the banner and showing it again raises no second
    // impression.
    if (IsBannerShown() && !bannerImpression)
    {
        bannerImpression = true;
        Impression("banner", BannerRevenue);
    }
    if (rewardedShowing && IsAutomatic)
    {
        const double elapsed = now - rewardedStartedAt;
        switch (RewardedMode)
        {
        case eRewardedMode::FAILED:
            EndRewarded(eVideoEnd::FAILED, now);
            break;
        case eRewardedMode::SKIPPED:
            // The smaller of the two times applies, so a video of 0.5 s directed to be skipped
            // ends after 0.5 s and not after 1 s.
            if (elapsed >= std::min(SkipAfterSeconds, VideoSeconds))
                EndRewarded(eVideoEnd::SKIPPED, now);
            break;
        case eRewardedMode::FINISHED:
        // NONE can be set while a video is already playing; that video still runs to its end and
        // counts as finished.
        case eRewardedMode::NONE:
            if (elapsed >= VideoSeconds)
                EndRewarded(eVideoEnd::FINISHED, now);
            break;
        }
    }
    if (interstitialShowing && IsAutomatic && now - interstitialShownAt >= InterstitialSeconds)
        interstitialShowing = false;
}

bool TestAdNetwork::IsRewardedAvailable() const
{
    return sdkReady && (rewardedLoaded || rewardedShowing) && RewardedMode != eRewardedMode::NONE;
}

bool TestAdNetwork::ShowRewarded(double now)
{
    if (!IsRewardedAvailable())
        return false;
    // Joining a running video adds no impression and no count, and leaves its start time alone.
    if (rewardedShowing)
        return true;
    rewardedLoaded = false;
    rewardedShowing = true;
    rewardedStartedAt = now;
    ++rewardedShown;
    // A failed video earns no revenue, so it raises no impression, although it has been counted as
    // shown.
    if (RewardedMode != eRewardedMode::FAILED)
        Impression("rewarded_video", RewardedRevenue);
    return true;
}

double TestAdNetwork::RewardedSecondsLeft(double now) const
{
    // A 5 s video started at 10 s has 3 s left at 12 s; past its end the result stays at 0 and
    // does not go negative.
    return rewardedShowing ? std::max(0.0, VideoSeconds - (now - rewardedStartedAt)) : 0.0;
}

void TestAdNetwork::CloseRewarded(double now)
{
    if (rewardedShowing)
        EndRewarded(now - rewardedStartedAt >= VideoSeconds ? eVideoEnd::FINISHED : eVideoEnd::SKIPPED, now);
}

void TestAdNetwork::EndRewarded(eVideoEnd end, double now)
{
    // The video is marked as over and the next load scheduled before the listener is told, so a
    // listener that asks for another video at once finds none until LoadSeconds have passed.
    rewardedShowing = false;
    rewardedLoadedAt = now + LoadSeconds;
    if (OnRewardedEnded)
        OnRewardedEnded(end);
}

void TestAdNetwork::LoadInterstitial(double now)
{
    // A request made while one is loading or loaded is ignored; otherwise repeated calls would
    // keep pushing the due time back.
    if (!interstitialLoaded && interstitialLoadedAt < 0.0)
        interstitialLoadedAt = now + LoadSeconds;
}

bool TestAdNetwork::IsInterstitialReady() const
{
    return sdkReady && interstitialLoaded && !interstitialShowing && InterstitialAvailable;
}

bool TestAdNetwork::ShowInterstitial(double now)
{
    if (!IsInterstitialReady())
        return false;
    // Showing uses up the loaded ad, and no new load starts by itself: LoadInterstitial has to be
    // called for the next one.
    interstitialLoaded = false;
    interstitialShowing = true;
    interstitialShownAt = now;
    ++interstitialsShown;
    Impression("interstitial", InterstitialRevenue);
    if (OnInterstitialShown)
        OnInterstitialShown();
    return true;
}

bool TestAdNetwork::CloseInterstitial(double now)
{
    // Before the minimum time the ad stays open and the caller gets false, so a close button can
    // simply try again later.
    if (!interstitialShowing || now - interstitialShownAt < InterstitialSeconds)
        return false;
    interstitialShowing = false;
    return true;
}

void TestAdNetwork::LoadBanner(double now)
{
    if (!bannerLoaded && bannerLoadedAt < 0.0)
        bannerLoadedAt = now + LoadSeconds;
}

void TestAdNetwork::Impression(const char* unit, double revenue)
{
    // For the unit "banner" the instance name becomes "test_banner" and the ad unit stays
    // "banner".
    if (OnImpression)
        OnImpression({"TestAdNetwork", std::string("test_") + unit, unit, revenue});
}
