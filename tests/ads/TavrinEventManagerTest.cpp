/*
 * Sends each event once and checks the names in order, then three whole records in the log file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/TavrinEventManager.h"
#include "support/AdsWorld.h"

using ::testing::ElementsAre;

TEST(TavrinEventManagerTest, EventsGoOutUnderTheirFixedNamesInTheOrderSent)
{
    AdsWorld ads;
    TavrinEventManager& events = *TavrinEventManager::Instance;
    // The arguments shape the names: a number ends the sale names (3 gives "RW_Click_SellX3"), and
    // true adds "Popup" ("RW_AutoClickPopup") where false adds nothing.
    events.RewardedClickx5Sell(3);
    events.Rewardedx5Sell(5);
    events.RewardedFailedx5Sell(2);
    events.RewardedAutoClick(true);
    events.RewardedX2Money(false);
    events.RewardedX2SpeeedUp(true);
    events.RewardedAddSpecialRope(false);
    events.RewardedFailedAddSpecialRope(true);
    events.RopeHighScore(4);
    events.RewardedWatched();
    EXPECT_THAT(ads.Events(), ElementsAre("RW_Click_SellX3", "RW_SellX5", "RW_Fail_SellX2", "RW_AutoClickPopup",
                                          "RW_AutoX2Money", "RW_X2SpeeedUpPopup", "RW_AddSpecialRope",
                                          "RW_Fail_AddSpecialRopePopup", "level_completed", "watched_rewarded"));
    const std::string& file = ads.world.files.Files.at("analytics.jsonl");
    // Matched as raw text, so key order and spacing count. The 5 is only in the name and the level
    // stays 0, while RopeHighScore's 4 is sent as the level.
    EXPECT_NE(file.find(R"({"sink":"facade","event":"RW_SellX5","level":0})"), std::string::npos);
    EXPECT_NE(file.find(R"({"sink":"facade","event":"level_completed","level":4})"), std::string::npos);
    EXPECT_NE(file.find(R"({"sink":"app","event":"watched_rewarded","params":[]})"), std::string::npos);
}
