/*
 * Plays AdvertisingManager against a test ad network inside an AdsWorld, which steps the game by
 * frames; 60 * n means n seconds. The rewarded tests count callbacks and analytics events, and the
 * interstitial tests step to just before and just after a due moment, so both an early and a late
 * advert fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/GameConfigManager.h"
#include "flow/GameManager.h"
#include "support/AdsWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/RateUs.h"

using ::testing::ElementsAre;
using eRewardedResult = AdvertisingManager::eRewardedResult;

// Both requests are made before the video plays. Only the second callback may run, and the one
// video sends one event.
TEST(AdvertisingManagerTest, ARewardedRequestGetsOneResultAndANewerRequestReplacesAPendingOne)
{
    AdsWorld ads;
    std::vector<std::string> results;
    ads.Ads().ShowRewarded([&](eRewardedResult) { results.push_back("first"); });
    ads.Ads().ShowRewarded([&](eRewardedResult result) {
        results.push_back(result == eRewardedResult::SUCCESS ? "second: success" : "second: other");
    });
    ads.WatchVideo();
    EXPECT_THAT(results, ElementsAre("second: success"));
    EXPECT_THAT(ads.Events(), ElementsAre("watched_rewarded"));
}

TEST(AdvertisingManagerTest, NoVideoGivesNotReadyAtOnceAndASkippedOneCancels)
{
    AdsWorld ads;
    ads.Network().RewardedMode = TestAdNetwork::eRewardedMode::NONE;
    std::vector<eRewardedResult> results;
    ads.Ads().ShowRewarded([&](eRewardedResult result) { results.push_back(result); });
    // Checked before any frame is stepped, so the callback must have run before ShowRewarded
    // returned.
    EXPECT_THAT(results, ElementsAre(eRewardedResult::NOT_READY)) << "inside the call";

    ads.Network().RewardedMode = TestAdNetwork::eRewardedMode::SKIPPED;
    ads.Ads().ShowRewarded([&](eRewardedResult result) { results.push_back(result); });
    ads.WatchVideo();
    EXPECT_THAT(results, ElementsAre(eRewardedResult::NOT_READY, eRewardedResult::CANCELED));
    EXPECT_TRUE(ads.Events().empty()) << "only a watched video sends an event";
}

TEST(AdvertisingManagerTest, AFinishedVideoWithNoPendingCallbackStillCountsAsWatched)
{
    AdsWorld ads;
    int watched = 0;
    ads.Ads().OnRewardedWatched.AddListener([&] { ++watched; });
    ads.Step(60 * 10);
    // Makes sure the count has really risen first; otherwise the last check would pass without any
    // restart.
    ASSERT_GT(ads.Ads().CounterToShowAutoIntersitial, 5);
    // Goes straight to the SDK object, past ShowRewarded, so the manager has no callback waiting
    // when the video ends.
    MXAdvertisementManager::Instance->showRewardedVideo();
    ads.WatchVideo();
    EXPECT_EQ(watched, 1);
    EXPECT_THAT(ads.Events(), ElementsAre("watched_rewarded"));
    ads.Step(2);
    EXPECT_LE(ads.Ads().CounterToShowAutoIntersitial, 1) << "a watched video restarts the interstitial count";
}

TEST(AdvertisingManagerTest, TheBannerShowsOnceTheSdkIsReadyAndTheFirstInterstitialFallsDueAMinuteIn)
{
    AdsWorld ads;
    EXPECT_TRUE(ads.Ads().IsAdsInitialized);
    EXPECT_TRUE(ads.Network().IsBannerShown());
    // Nothing may show by 55 s, and exactly one by 61 s.
    ads.Step(60 * 55);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 0);
    ads.Step(60 * 6);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 1);
    EXPECT_THAT(ads.Events(), ElementsAre("IntersitialAd"));
    EXPECT_TRUE(ads.world.log.Contains("Intersitial>>>>>>>>>>>>>>>>>>>>"));
}

TEST(AdvertisingManagerTest, LaterInterstitialsFollowThePeriodNotTheFirstWait)
{
    AdsWorld ads;
    // Set before the first advert, to show that the short period does not shorten the first wait.
    GameConfigManager::Instance->IntersitialPeriod = 20;
    ads.Step(60 * 57);
    ASSERT_EQ(ads.Network().InterstitialsShown(), 1) << "the first after IntersitialFirstShow (60 s)";
    // The first advert came by 57 s, so at 72 s the 20 s period is not over yet; at 77 s it must
    // be.
    ads.Step(60 * 15);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 1);
    ads.Step(60 * 5);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 2) << "the next after IntersitialPeriod (20 s)";
}

TEST(AdvertisingManagerTest, AnInterstitialDueDuringAPopupShowsFiveSecondsAfterItCloses)
{
    AdsWorld ads;
    ads.Step(60 * 50);
    FactoryPopup::Instance->RateUs();
    // Takes the game to 70 s, past the due moment, with the popup still open.
    ads.Step(60 * 20);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 0) << "held while the popup is open";
    FactoryPopup::Instance->LastPopup->GetComponent<RateUs>()->OnClick_Close();
    // 4 s after the close is too early and 7 s is enough, which brackets the five-second delay.
    ads.Step(60 * 4);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 0);
    ads.Step(60 * 3);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 1);
}

TEST(AdvertisingManagerTest, AWatchedVideoDuringTheHoldSendsTheTimerBackToCounting)
{
    AdsWorld ads;
    ads.Step(60 * 50);
    FactoryPopup::Instance->RateUs();
    ads.Step(60 * 15);
    // A request without a callback is allowed; the finished video still restarts the count.
    ads.Ads().ShowRewarded(nullptr);
    ads.WatchVideo();
    FactoryPopup::Instance->LastPopup->GetComponent<RateUs>()->OnClick_Close();
    // Longer than the five seconds after a close, so an advert still being held would have shown
    // by now.
    ads.Step(60 * 10);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 0) << "counting from 0 again instead of showing";
    ads.Step(60 * 55);
    EXPECT_EQ(ads.Network().InterstitialsShown(), 1);
}

TEST(AdvertisingManagerTest, AReloadedSceneFindsTheSdkReadyAndShowsTheBannerAgain)
{
    AdsWorld ads;
    GameManager::Instance->Reload();
    // Gives the reload time to finish. After it the manager is read from Instance again, because
    // the new scene has its own.
    ads.Step(200);
    EXPECT_TRUE(AdvertisingManager::Instance->IsAdsInitialized) << "the kept SDK reports itself to the new manager";
    EXPECT_TRUE(ads.Network().IsBannerShown());
    int results = 0;
    AdvertisingManager::Instance->ShowRewarded([&](eRewardedResult) { ++results; });
    ads.WatchVideo();
    // One result for one video: the new manager hears the kept SDK, and hears it once.
    EXPECT_EQ(results, 1);
}
