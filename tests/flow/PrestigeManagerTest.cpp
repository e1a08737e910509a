/*
 * Plays whole games in a simulated world, resets them for golden spools and compares text
 * snapshots of the state before and after. The unit of money behind a spool is set on the running
 * scene's configuration, so a test that loads the scene again and then needs the unit has to set
 * it again. The reset is confirmed through the popup's own button, and the frames stepped after it
 * let the new scene start before a snapshot is read. The world records its store writes and can
 * refuse them, which is how crashes and a failing disk are acted out.
 */
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "economy/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "flow/MainLevelManager.h"
#include "flow/PrestigeManager.h"
#include "production/OutputReelController.h"
#include "publisher/RemoteConfig.h"
#include "support/AdsWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/UIPrestigePopup.h"
#include "upgrades/BonusManager.h"
#include "upgrades/OfflineEarnings.h"
#include "upgrades/UpgradeManager.h"

// The reset for golden spools: what it gives, what it keeps, and that it is all or nothing.
namespace
{
using Utility::PrefUtility;

// The stream's default of six significant digits keeps the snapshots short but coarse: 3999985
// reads as 3.99998e+06, and a difference beyond the sixth digit does not show.
std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Levels(const std::vector<int>& levels)
{
    std::string text = "[";
    // The text is longer than its opening bracket once a level is in, so no space goes before the
    // first: levels 0 and 3 give [0 3], an empty ring gives [].
    for (const int level : levels)
        text.append(text.size() > 1 ? " " : "").append(std::to_string(level));
    return text.append("]");
}

// What the game holds, as a player sees it: the spools, the run, the money and what this run
// earned, the map played and its ring, and every map's levels and lock.
std::string Held(LineWorld& line)
{
    std::ostringstream text;
    text << "spools " << PrefUtility::GetSpools() << ", run " << PrefUtility::GetRun() << ", $"
         << Number(CoinManager::Instance->Money) << ", earned " << Number(CoinManager::Instance->Earned) << ", map "
         << PrefUtility::GetCurrentMap() << " " << Levels(line.Levels());
    for (int map = 0; map < PrefUtility::MapCount; ++map)
    {
        text << "; " << map << (PrefUtility::IsMapUnlocked(map) ? " open" : " locked");
        // The order is that of AllUpgradeKinds, so AddRope 9, Merge 4 and Income 3 on map 0 read
        // as "0 open 9 4 3".
        for (const UpgradeKind kind : AllUpgradeKinds)
            text << " " << PrefUtility::GetLevel(kind, map);
    }
    return text.str();
}

// The money a spool stands for in these tests: $1m, so that their sums read as spools.
constexpr double TestUnit = 1e6;

// A run well under way: three maps' worth of progress, map 1 played, a ring on maps 0 and 1,
// one spool held from a reset before, and $4m earned in this run (two spools at a unit of
// $1m: the square root of 4).
void PlayARun(AdsWorld& ads)
{
    // Put straight into the store, this spool shows that a reset adds to those held: 1 and the 2
    // given make 3.
    ads.world.prefs.SetInt(PrefUtility::PREF_PRESTIGE_SPOOLS, 1);
    ads.Line().AddNewInputReel(0);
    ads.Line().AddNewInputReel(1);
    PrefUtility::SetLevel(UpgradeKind::AddRope, 0, 9);
    PrefUtility::SetLevel(UpgradeKind::Merge, 0, 4);
    PrefUtility::SetLevel(UpgradeKind::Income, 0, 3);
    PrefUtility::SetMapUnlocked(1, true);
    PrefUtility::SetMapUnlocked(2, true);
    // The $15 a new game starts with is money but not earned, so this brings the money to $4m and
    // the earned sum to $3,999,985.
    CoinManager::Instance->Earn(4e6 - 15.0);
    LevelSystem::MainLevelManager::Instance->TravelToMap(1);
    // Added after the travel, this reel goes on map 1's ring: the snapshot shows [2] and not the
    // two reels left on map 0.
    ads.Line().AddNewInputReel(2);
    PrefUtility::SetLevel(UpgradeKind::AddRope, 1, 2);
    ads.Step(2);
}

// Confirms the reset, as the confirmation's button does in a frame, and lets the scene that
// follows start.
void ConfirmReset(LineWorld& line)
{
    // A failed ASSERT leaves this helper alone: the press is skipped, and the calling test goes on
    // to its own checks.
    ASSERT_TRUE(PrestigeManager::Instance->CanReset()) << "the run has a spool to give";
    FactoryPopup::Instance->PrestigeConfirmation().GetComponent<UIPrestigePopup>()->OnClick_PrestigeConfirm();
    line.Step(3);
}
} // namespace

// The reset's store writes are recorded once, then the game is started again from the state before
// it with the first 0, 1, 2 and so on of those writes made. Each start must show one of the two
// whole states, so a write that left spools given but levels kept, or the reverse, would fail
// here.
TEST(PrestigeManagerTest, ARestartAfterAnyWriteOfTheResetShowsTheGameBeforeItOrAfterItWithTheSpoolsGivenOnce)
{
    AdsWorld ads;
    GameConfigManager::Instance->PrestigeUnit = TestUnit;
    PlayARun(ads);
    const std::string before = Held(ads);
    ASSERT_EQ(before, "spools 1, run 0, $4e+06, earned 3.99998e+06, map 1 [2]; 0 open 9 4 3; 1 open 2 0 0; 2 open 0 0 0")
        << "the run to reset";
    // The spools are the root of the units earned, rounded down: 3,999,985 / 1,000,000 has a root
    // just under 2 and gives 1.
    EXPECT_EQ(PrestigeManager::Instance->WouldGive(), 1) << "$4m less the $15 it began with: one spool short of two";
    CoinManager::Instance->Earn(15.0);
    EXPECT_EQ(PrestigeManager::Instance->WouldGive(), 2) << "$4m earned: the square root of 4 spools";
    // Copies taken before the reset, so that each replay below begins from the same prefs and
    // files whatever the last one did to the live ones.
    const MemoryPrefsStore prefsBefore = ads.world.prefs;
    const auto filesBefore = ads.world.files.Files;

    // From here the log holds the writes of the reset and of the frames stepped after it, without
    // those that set the run up.
    ads.world.writes.clear();
    ConfirmReset(ads);
    const std::string after = Held(ads);
    EXPECT_EQ(after, "spools 3, run 1, $15, earned 0, map 0 []; 0 open 0 0 0; 1 locked 0 0 0; 2 locked 0 0 0")
        << "the new run: three spools held, the money back to the start, every map's ring and levels gone";
    EXPECT_EQ(ads.Events().back(), "Prestige") << "the reset is reported";
    // Copied, as the start-ups below run in the same world and may change its log while the loop
    // walks this list.
    const std::vector<StoreWrite> writes = ads.world.writes;
    ASSERT_FALSE(writes.empty());

    // `before` cannot serve for the comparison: it was read ahead of the last $15, with the earned
    // sum still at 3.99998e+06. A start with no write made gives the state the crashes must be
    // held against.
    const std::string beforeAgain = [&] {
        ads.StartAgain(prefsBefore, filesBefore, writes, 0);
        return Held(ads);
    }();
    // `crash` counts the writes made rather than indexing them, so writes[crash - 1] is the last
    // one stored and the final turn has them all.
    for (std::size_t crash = 1; crash <= writes.size(); ++crash)
    {
        SCOPED_TRACE("a crash after write " + std::to_string(crash) + " (" + writes[crash - 1].Name + ")");
        ads.StartAgain(prefsBefore, filesBefore, writes, crash);
        const std::string held = Held(ads);
        EXPECT_TRUE(held == beforeAgain || held == after) << held << ": the game before the reset or after it";
        // A second start on the same files gives nothing more.
        ads.world.engine.LoadScene("Main");
        ads.Step(2);
        EXPECT_EQ(Held(ads), held) << "a start-up after it gives no spool again";
    }
    // The world still stands as the loop's last turn left it, with the whole list of writes made.
    EXPECT_EQ(Held(ads), after) << "once every write is made, the game after it";
}

// Each case gets a world of its own with one reel and $1m earned, worth one spool, and then brings
// it to a different moment. One expected snapshot serves them all, so anything a moment leaves
// behind shows as a difference.
TEST(PrestigeManagerTest, AResetFromAnyMomentOfPlayStartsTheSameNewRunWithNothingOfTheOldOneRunning)
{
    struct Case
    {
        const char* moment;
        // The world is handed in because the table is built before the loop makes one.
        std::function<void(AdsWorld&)> reach;
    };
    const Case cases[] = {
        {"with rolls waiting",
         [](AdsWorld& ads) {
             for (int part = 0; part < 6; ++part)
                 ads.Output().Rotate(244.0f);
             // Proves that there was value waiting on the output reel to lose; without it the
             // later check for 0 would say nothing.
             ASSERT_GT(ads.Line().MOutputReelController->CalculateMoney(), 0.0);
         }},
        {"mid-merge",
         [](AdsWorld& ads) {
             // Together with the reel each case begins with, these give the merge four reels of
             // level 0 to work on.
             for (int reel = 0; reel < 3; ++reel)
                 ads.Line().AddNewInputReel(0);
             UpgradeManager::Instance->OnMerge();
             ads.Step(2);
             ASSERT_TRUE(ads.Line().IsMerging());
         }},
        {"during a bonus",
         [](AdsWorld& ads) {
             BonusManager::Instance->OnSpeedUp();
             ads.WatchVideo();
             ASSERT_TRUE(GlobalVariables::IsSpeedUp);
         }},
        {"on map 2",
         [](AdsWorld&) {
             // Both maps are opened here, and the expected snapshot wants both locked again.
             PrefUtility::SetMapUnlocked(1, true);
             PrefUtility::SetMapUnlocked(2, true);
             ASSERT_TRUE(LevelSystem::MainLevelManager::Instance->TravelToMap(2));
         }},
        {"with a welcome-back pending",
         [](AdsWorld& ads) {
             // Stored before the load because the start-up reads them: a player who is not new and
             // was last seen 3600 seconds ago is offered an hour's away pay.
             PrefUtility::SetIsFirstPlay(false);
             PrefUtility::SetLastSeenTime(OfflineEarnings::NowSeconds() - 3600);
             ads.world.engine.LoadScene("Main");
             ads.Step(2);
             // The scene's own configuration, as it started.
             GameConfigManager::Instance->PrestigeUnit = TestUnit;
             // Even on top of the $1m from before the reload, $2m in all, the root of 2 rounds
             // down to the same single spool.
             CoinManager::Instance->Earn(1e6);
             ASSERT_GT(OfflineEarnings::Instance->Amount, 0.0);
             ASSERT_FALSE(FactoryPopup::Instance->OpenPopups().empty());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.moment);
        AdsWorld ads;
        GameConfigManager::Instance->PrestigeUnit = TestUnit;
        ads.Line().AddNewInputReel(0);
        CoinManager::Instance->Earn(1e6);
        c.reach(ads);
        ConfirmReset(ads);

        EXPECT_EQ(Held(ads), "spools 1, run 1, $15, earned 0, map 0 []; 0 open 0 0 0; 1 locked 0 0 0; 2 locked 0 0 0")
            << "the new run, whatever was under way";
        EXPECT_FALSE(ads.Line().IsMerging()) << "no merge runs";
        EXPECT_EQ(ads.Line().MOutputReelController->CalculateMoney(), 0.0) << "no rolls wait";
        EXPECT_FALSE(GlobalVariables::IsSpeedUp || GlobalVariables::Is2XActive || GlobalVariables::IsAutoClickActive)
            << "no bonus runs";
        EXPECT_TRUE(FactoryPopup::Instance->OpenPopups().empty()) << "no popup is open, the welcome-back's neither";
        EXPECT_EQ(OfflineEarnings::Instance->Amount, 0.0) << "and no away pay is offered again";
        EXPECT_EQ(GameConfigManager::Instance->PrestigeFactor(), 1.1) << "every gain is worth a tenth more";

        ads.Step(300);
        // The first 28 characters end with the word "earned", so spools, run and money are
        // compared after the 300 frames and the rest is left out.
        EXPECT_EQ(Held(ads).substr(0, 28), "spools 1, run 1, $15, earned") << "the ring the old run left stays gone";
        EXPECT_TRUE(ads.Levels().empty()) << "the old layout file reads as an empty ring";
    }
}

TEST(PrestigeManagerTest, ARunWithNoSpoolToGiveCannotResetAndACommitTheDiskRefusesKeepsTheGameAsItWas)
{
    AdsWorld ads;
    GameConfigManager::Instance->PrestigeUnit = TestUnit;
    ads.Line().AddNewInputReel(0);
    // The money now reads $999,999, but the $15 of the start does not count: $999,984 is earned,
    // $16 short of the unit.
    CoinManager::Instance->Earn(999999.0 - 15.0);
    EXPECT_EQ(PrestigeManager::Instance->WouldGive(), 0) << "a spool short of $1m";
    EXPECT_EQ(PrestigeManager::Instance->MoreToEarn(), 16.0) << "what is still to earn for the first";
    // Called directly, past the popup, as the manager itself has to refuse.
    EXPECT_FALSE(PrestigeManager::Instance->Reset()) << "nothing to give: no reset";

    // Exactly the missing amount, so that from here the store alone can stop the reset.
    CoinManager::Instance->Earn(16.0);
    const std::string before = Held(ads);
    // The hook answers true for a write to be refused. Single writes still go through, so a reset
    // that stored something outside its commit could be caught by the snapshot.
    ads.world.fault = [](const StoreWrite& write) { return write.Kind == StoreWrite::eKind::COMMIT; };
    ConfirmReset(ads);
    // Lifted before the checks, so that they read a store that works again.
    ads.world.fault = nullptr;
    EXPECT_EQ(Held(ads), before) << "a reset that cannot be stored is not made: the run goes on as it was";
    EXPECT_TRUE(ads.MessageShown(UpgradeManager::NotSavedMessage)) << "and the player is told";
    EXPECT_TRUE(PrestigeManager::Instance->CanReset()) << "it can be tried again";
}

TEST(PrestigeManagerTest, EveryKindOfGainCountsTowardTheResetInTheMoneysOwnCommitAndSpendingTakesNothingFromIt)
{
    AdsWorld ads;
    GameConfigManager::Instance->PrestigeUnit = TestUnit;
    ads.Line().AddNewInputReel(0);
    // Cleared after the set-up, so that the loop at the end judges the writes of the gains and of
    // the purchase.
    ads.world.writes.clear();
    struct Gain
    {
        const char* what;
        std::function<void()> make;
    };
    const Gain gains[] = {
        {"a payout", [&] { ads.Ring().Rotate(181.0f); }},
        {"a sale",
         [&] {
             for (int part = 0; part < 4; ++part)
                 ads.Output().Rotate(244.0f);
             ads.Line().SellAllRolls();
         }},
        {"the away pay",
         [&] {
             PrefUtility::SetIsFirstPlay(false);
             PrefUtility::SetLastSeenTime(OfflineEarnings::NowSeconds() - 3600);
             // The sums to compare with were read before this load, so the difference also depends
             // on both coming back from the store unchanged.
             ads.world.engine.LoadScene("Main");
             ads.Step(2);
             OfflineEarnings::Instance->Collect(nullptr);
         }},
    };
    // The gains follow one another in one world; each is measured as a difference from the sums
    // just before it, so the earlier ones do not disturb it.
    for (const Gain& gain : gains)
    {
        SCOPED_TRACE(gain.what);
        const double money = CoinManager::Instance->Money;
        const double earned = CoinManager::Instance->Earned;
        gain.make();
        const double made = CoinManager::Instance->Money - money;
        EXPECT_GT(made, 0.0) << "it pays";
        // Both sides come from subtracting doubles and may differ in their last bits, hence a
        // comparison that allows for rounding.
        EXPECT_DOUBLE_EQ(CoinManager::Instance->Earned - earned, made) << "and all it pays counts as earned";
        EXPECT_EQ(PrefUtility::GetEarned(), CoinManager::Instance->Earned) << "stored";
    }
    const double earned = CoinManager::Instance->Earned;
    UpgradeManager::Instance->OnAdd();
    EXPECT_EQ(CoinManager::Instance->Earned, earned) << "a purchase spends the money, not what was earned";
    for (const StoreWrite& write : ads.world.writes)
    {
        EXPECT_NE(write.Name, PrefUtility::PREF_PRESTIGE_EARNED) << "never written on its own";
        // A commit's name joins the keys it stores with a plus sign: the search finds those that
        // hold the earned sum, and the full name then shows that the money is the one key beside
        // it.
        if (write.Kind == StoreWrite::eKind::COMMIT && write.Name.find("PREF_PRESTIGE_EARNED") != std::string::npos)
        {
            EXPECT_EQ(write.Name, "PREF_MONEY+PREF_PRESTIGE_EARNED") << "but with the money, in one commit";
        }
    }
}
