#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/SaveSystem.h"
#include "flow/MainLevelManager.h"
#include "publisher/AnalyticsLog.h"
#include "support/AdsWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/UIExtraRopeOfferAfterMerge.h"
#include "upgrades/BonusManager.h"
#include "upgrades/UpgradeManager.h"

// What each purchase stores, write by write, and what the game shows when it starts again
// after a crash that followed any one of those writes: never money taken for nothing. And what
// it does when one of those writes fails (a full disk): the game before it, whole.
namespace
{
using Utility::PrefUtility;

UpgradeManager& Upgrades()
{
    return *UpgradeManager::Instance;
}

void FinishMerge(LineWorld& line)
{
    for (int frame = 0; frame < 600 && line.Line().IsMerging(); ++frame)
        line.Step();
}

std::string Levels(const std::vector<int>& levels)
{
    std::string text = "[";
    for (const int level : levels)
        text.append(text.size() > 1 ? " " : "").append(std::to_string(level));
    return text.append("]");
}

std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

bool IsPurchaseStore(const StoreWrite& write)
{
    // The analytics log and the last-seen time keep their own clocks.
    return write.Name != AnalyticsLog::FileName && write.Name != PrefUtility::PREF_LAST_SEEN_TIME;
}

// "layout [0 1]" for the reel layout file, "KEY value" for a preference.
std::string Described(const StoreWrite& write)
{
    if (write.Name == Utility::SaveSystem::FileName(0))
    {
        const auto layout = Utility::SaveSystem::FromJson(std::get<std::string>(write.Value));
        return "layout " + (layout ? Levels(layout->ReelLevels()) : "unreadable");
    }
    if (write.Kind == StoreWrite::eKind::COMMIT)
    {
        std::string text;
        for (const StoreWrite& part : write.Parts)
            text += (text.empty() ? "" : ", ") + Described(part);
        return text;
    }
    if (const int* whole = std::get_if<int>(&write.Value))
        return write.Name + " " + std::to_string(*whole);
    if (const double* real = std::get_if<double>(&write.Value))
        return write.Name + " " + Number(*real);
    return write.Name + " (text)";
}

std::vector<std::string> Texts(const std::vector<StoreWrite>& writes)
{
    std::vector<std::string> texts;
    for (const StoreWrite& write : writes)
        texts.push_back(Described(write));
    return texts;
}

// What the game holds as it shows it: the ring, the three upgrade levels and the money.
std::string Held(LineWorld& line)
{
    return Levels(line.Levels()) + " add " + std::to_string(PrefUtility::GetAddLevel()) + ", merge " +
           std::to_string(PrefUtility::GetMergeLevel()) + ", income " +
           std::to_string(PrefUtility::GetIncomeLevel()) + ", $" + Number(CoinManager::Instance->Money);
}

// What a price buys: the ring and the income level (the add-rope and merge levels only count
// what was bought).
std::string Bought(LineWorld& line)
{
    return Levels(line.Levels()) + " income " + std::to_string(PrefUtility::GetIncomeLevel());
}

// What the game holds, and what the player is offered besides the paid upgrades: the free
// variants out of their cooldown, the extra-rope offer while it is open, the new-colour rope
// while it is not running.
std::string HeldAndOffered(LineWorld& line)
{
    const UpgradeManager& upgrades = Upgrades();
    std::string offered;
    for (const auto& [kind, name] : {std::pair{UpgradeKind::AddRope, " rope"},
                                     {UpgradeKind::Merge, " merge"},
                                     {UpgradeKind::Income, " income"}})
        offered += upgrades.IsFreeAvailable(kind) ? name : "";
    for (const GameObject* popup : FactoryPopup::Instance->OpenPopups())
        offered += popup->GetName() == "PopupExtraRope" ? " extra-rope" : "";
    offered += BonusManager::Instance->IsAddNewColorRopeActive ? "" : " new-colour";
    return Held(line) + "; free" + offered;
}

// Makes the writes of the purchase stores fail: the `first`-th (from 1) alone, or, as on a
// disk that has filled, it and every one after it.
StoreFault FailingFrom(std::size_t first, bool andAfter)
{
    auto count = std::make_shared<std::size_t>(0);
    return [=](const StoreWrite& write) {
        if (!IsPurchaseStore(write))
            return false;
        ++*count;
        return *count == first || (andAfter && *count > first);
    };
}

struct Purchase
{
    const char* what;
    std::vector<int> ring;
    double money;
    std::function<void(AdsWorld&)> buy;
    // Each write in order, and what a game started again after a crash right after it shows.
    std::vector<std::pair<std::string, std::string>> writes;
    // What the game holds and offers when any one of those writes fails: the game before the
    // purchase, whole, its free variant and its offer still there; a sale goes on, its money
    // held in memory for the next store that succeeds to carry.
    std::pair<std::string, std::string> aStoreFails;
};

// The purchases, each on a line that stands still so that the money tells what was paid.
std::vector<Purchase> Purchases()
{
    return {
        {"a rope",
         {},
         15.0,
         [](AdsWorld&) { Upgrades().OnAdd(); },
         {{"layout [0]", "[0] add 0, merge 0, income 0, $15"},
          {"PREF_ADD_ROPE_LEVEL 1", "[0] add 1, merge 0, income 0, $15"},
          {"PREF_MONEY 5", "[0] add 1, merge 0, income 0, $5"}},
         {"a store fails", "[] add 0, merge 0, income 0, $15; free rope merge income new-colour"}},
        {"a merge",
         {0, 0, 0},
         60.0,
         [](AdsWorld& ads) {
             Upgrades().OnMerge();
             FinishMerge(ads);
         },
         {{"layout [1]", "[1] add 0, merge 0, income 0, $60"},
          {"PREF_MONEY 10", "[1] add 0, merge 0, income 0, $10"},
          // The animation's end: the ring with its reels' angles, then the count.
          {"layout [1]", "[1] add 0, merge 0, income 0, $10"},
          {"PREF_MERGE_LEVEL 1", "[1] add 0, merge 1, income 0, $10"}},
         {"a store fails", "[0 0 0] add 0, merge 0, income 0, $60; free rope merge income new-colour"}},
        {"an income upgrade",
         {0},
         110.0,
         [](AdsWorld&) { Upgrades().OnIncomeUpgrade(); },
         {{"PREF_INCOME_UPGRADE_LEVEL 1", "[0] add 0, merge 0, income 1, $110"},
          {"PREF_MONEY 10", "[0] add 0, merge 0, income 1, $10"}},
         {"a store fails", "[0] add 0, merge 0, income 0, $110; free rope merge income new-colour"}},
        {"a free rope",
         {},
         15.0,
         [](AdsWorld& ads) {
             Upgrades().OnFreeAddRope();
             ads.WatchVideo();
         },
         {{"layout [0]", "[0] add 0, merge 0, income 0, $15"},
          {"PREF_ADD_ROPE_LEVEL 1", "[0] add 1, merge 0, income 0, $15"}},
         {"a store fails", "[] add 0, merge 0, income 0, $15; free rope merge income new-colour"}},
        {"a free merge",
         {0, 0, 0},
         15.0,
         [](AdsWorld& ads) {
             Upgrades().OnFreeMergeRopes();
             ads.WatchVideo();
             FinishMerge(ads);
         },
         {{"layout [1]", "[1] add 0, merge 0, income 0, $15"},
          {"layout [1]", "[1] add 0, merge 0, income 0, $15"},
          {"PREF_MERGE_LEVEL 1", "[1] add 0, merge 1, income 0, $15"}},
         {"a store fails", "[0 0 0] add 0, merge 0, income 0, $15; free rope merge income new-colour"}},
        {"a free income upgrade",
         {0},
         15.0,
         [](AdsWorld& ads) {
             Upgrades().OnFreeIncome();
             ads.WatchVideo();
         },
         {{"PREF_INCOME_UPGRADE_LEVEL 1", "[0] add 0, merge 0, income 1, $15"}},
         {"a store fails", "[0] add 0, merge 0, income 0, $15; free rope merge income new-colour"}},
        {"the extra rope offered after a merge",
         {0},
         15.0,
         [](AdsWorld& ads) {
             FactoryPopup::Instance->ExtraRopeOfferAfterMerge(4)
                 .GetComponent<UIExtraRopeOfferAfterMerge>()
                 ->OnClick_Claim();
             ads.WatchVideo();
         },
         {{"layout [0 4]", "[0 4] add 0, merge 0, income 0, $15"},
          {"PREF_ADD_ROPE_LEVEL 1", "[0 4] add 1, merge 0, income 0, $15"}},
         {"a store fails",
          "[0] add 0, merge 0, income 0, $15; free rope merge income extra-rope new-colour"}},
        {"the new-colour rope",
         {0},
         15.0,
         [](AdsWorld& ads) {
             BonusManager::Instance->OnAddNewColorRope();
             ads.WatchVideo();
         },
         {{"layout [0 1]", "[0 1] add 0, merge 0, income 0, $15"}},
         {"a store fails", "[0] add 0, merge 0, income 0, $15; free rope merge income new-colour"}},
        {"a sale of the rolls (never stored: a restart begins with none)",
         {0},
         15.0,
         [](AdsWorld& ads) {
             // Four parts' worth of rolls (winding them stores nothing).
             for (int part = 0; part < 4; ++part)
                 ads.Output().Rotate(244.0f);
             UI::MenuGame::Instance->OnClick_Sell();
         },
         {{"PREF_MONEY 20, PREF_PRESTIGE_EARNED 5", "[0] add 0, merge 0, income 0, $20"}},
         {"a store fails", "[0] add 0, merge 0, income 0, $20; free rope merge income new-colour"}},
    };
}

// The purchase's ring and money on a line that stands still: it earns nothing, so the money
// tells exactly what was paid.
void Prepare(AdsWorld& ads, const Purchase& purchase)
{
    RemoteConfig::GetInstance().Activate({{"DefaultRotatingSpeed", "0"}});
    GameConfigManager::Instance->Initialize();
    for (const int level : purchase.ring)
        ads.Line().AddNewInputReel(level);
    CoinManager::Instance->AddCoin(purchase.money - CoinManager::Instance->Money);
}

// The purchase stores that reached the disk since the writes were last cleared.
std::vector<StoreWrite> Stored(TestWorld& world)
{
    std::vector<StoreWrite> stored;
    std::ranges::copy_if(world.writes, std::back_inserter(stored), IsPurchaseStore);
    return stored;
}

} // namespace

TEST(PurchaseStoresTest,
     EveryPurchaseStoresWhatItGivesBeforeItTakesTheMoneySoACrashBetweenTakesNothingForNothing)
{
    for (const Purchase& purchase : Purchases())
    {
        SCOPED_TRACE(purchase.what);
        AdsWorld ads;
        Prepare(ads, purchase);
        const MemoryPrefsStore prefsBefore = ads.world.prefs;
        const auto filesBefore = ads.world.files.Files;

        ads.world.writes.clear();
        purchase.buy(ads);
        const std::vector<StoreWrite> stored = Stored(ads.world);
        const std::string bought = Bought(ads);
        if (stored.size() != purchase.writes.size())
        {
            ADD_FAILURE() << "it stores " << ::testing::PrintToString(Texts(stored));
            continue;
        }

        // The game starts again on what was stored up to each write in turn.
        for (std::size_t crash = 0; crash < stored.size(); ++crash)
        {
            SCOPED_TRACE("a crash after write " + std::to_string(crash + 1));
            EXPECT_EQ(Described(stored[crash]), purchase.writes[crash].first);
            ads.StartAgain(prefsBefore, filesBefore, stored, crash + 1);
            EXPECT_EQ(Held(ads), purchase.writes[crash].second);
            if (CoinManager::Instance->Money < purchase.money)
            {
                EXPECT_EQ(Bought(ads), bought) << "the money is taken, what it paid for is not held";
            }
        }
    }
    RemoteConfig::GetInstance().Activate({});
}

TEST(PurchaseStoresTest, APurchaseAStoreOfWhichFailsIsNotMadeAndTheGameBeforeItStaysWholeInMemoryAndOnDisk)
{
    for (const Purchase& purchase : Purchases())
    {
        for (std::size_t failing = 1; failing <= purchase.writes.size(); ++failing)
        {
            for (const bool andAfter : {false, true})
            {
                SCOPED_TRACE(std::string(purchase.what) + ": write " + std::to_string(failing) +
                             (andAfter ? " and every one after it fail" : " fails alone"));
                AdsWorld ads;
                Prepare(ads, purchase);
                const MemoryPrefsStore prefsBefore = ads.world.prefs;
                const auto filesBefore = ads.world.files.Files;
                const std::string before = Held(ads);
                ads.world.writes.clear();
                ads.world.log.Clear();
                ads.world.fault = FailingFrom(failing, andAfter);

                purchase.buy(ads);
                EXPECT_EQ(HeldAndOffered(ads), purchase.aStoreFails.second);
                const bool isMade = Held(ads) != before;
                EXPECT_EQ(ads.MessageShown(UpgradeManager::NotSavedMessage), !isMade)
                    << "a purchase not made says so; a sale goes on and says nothing";
                const std::vector<std::string> lines = ads.world.log.Texts();
                const auto said = [](const std::string& line) { return line.starts_with("NOT SAVED:"); };
                EXPECT_EQ(std::ranges::count_if(lines, said), isMade ? 0 : 1) << "one error line of the purchase's";

                // What reached the disk: with only that write failing, the put-backs leave the
                // game as it was; on a full disk they fail too, and the disk holds what a crash
                // right before the failing write would have left.
                const std::vector<StoreWrite> stored = Stored(ads.world);
                ads.StartAgain(prefsBefore, filesBefore, stored, stored.size());
                EXPECT_EQ(Held(ads), andAfter && failing > 1 ? purchase.writes[failing - 2].second : before);
            }
        }
    }
    RemoteConfig::GetInstance().Activate({});
}

TEST(PurchaseStoresTest, AMapUnlockStoresTheMapBeforeTheMoneyOrNothingAndTravelSellsTheRollsBeforeItMoves)
{
    struct Step
    {
        const char* what;
        std::function<void(AdsWorld&)> act;
        // Each write in order, and what a game started again after a crash right after it
        // shows: the map played, map 1 unlocked or not, the money.
        std::vector<std::pair<std::string, std::string>> writes;
        // What the game holds when any one of those writes fails, and shows when started
        // again on what was stored: the game before, whole. Travel is free, and goes on
        // whatever it could store: none.
        std::optional<std::pair<std::string, std::string>> aStoreFails;
    };
    const auto shown = [](LineWorld& line) {
        return "map " + std::to_string(LevelSystem::MainLevelManager::Instance->CurrentMap()) +
               (PrefUtility::IsMapUnlocked(1) ? ", 1 unlocked" : ", 1 locked") + ", $" +
               Number(CoinManager::Instance->Money) + " " + Levels(line.Levels());
    };
    const Step steps[] = {
        {"an unlock",
         [](AdsWorld&) { LevelSystem::MainLevelManager::Instance->UnlockMap(1); },
         {{"PREF_MAP_UNLOCKED_1 1", "map 0, 1 unlocked, $15000 [0]"},
          {"PREF_MONEY 5000", "map 0, 1 unlocked, $5000 [0]"}},
         std::pair{"a store fails", "map 0, 1 locked, $15000 [0]"}},
        {"a travel with rolls waiting",
         [](AdsWorld& ads) {
             PrefUtility::SetMapUnlocked(1, true);
             ads.world.writes.clear();
             for (int part = 0; part < 4; ++part)
                 ads.Output().Rotate(244.0f);
             LevelSystem::MainLevelManager::Instance->TravelToMap(1);
         },
         {{"PREF_MONEY 15005, PREF_PRESTIGE_EARNED 5", "map 0, 1 unlocked, $15005 [0]"},
          {"PREF_CURRENT_ROPE_SYSTEM 1", "map 1, 1 unlocked, $15005 []"}},
         std::nullopt},
    };
    const auto prepare = [](AdsWorld& ads) {
        RemoteConfig::GetInstance().Activate({{"DefaultRotatingSpeed", "0"}, {"MapUnlockPrice1", "10000"}});
        GameConfigManager::Instance->Initialize();
        ads.Line().AddNewInputReel(0);
        CoinManager::Instance->AddCoin(15000.0 - CoinManager::Instance->Money);
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        AdsWorld ads;
        prepare(ads);
        const MemoryPrefsStore prefsBefore = ads.world.prefs;
        const auto filesBefore = ads.world.files.Files;

        ads.world.writes.clear();
        step.act(ads);
        const std::vector<StoreWrite> stored = Stored(ads.world);
        if (stored.size() != step.writes.size())
        {
            ADD_FAILURE() << "it stores " << ::testing::PrintToString(Texts(stored));
            continue;
        }
        for (std::size_t crash = 0; crash < stored.size(); ++crash)
        {
            SCOPED_TRACE("a crash after write " + std::to_string(crash + 1));
            EXPECT_EQ(Described(stored[crash]), step.writes[crash].first);
            ads.world.engine.LoadScene("Test");
            ads.world.prefs = prefsBefore;
            ads.world.files.Files = filesBefore;
            if (std::string(step.what) != "an unlock")
                ads.world.prefs.SetInt("PREF_MAP_UNLOCKED_1", 1);
            for (std::size_t write = 0; write <= crash; ++write)
                ads.world.Replay(stored[write]);
            ads.world.engine.LoadScene("Main");
            ads.Step(2);
            EXPECT_EQ(shown(ads), step.writes[crash].second);
        }
        if (!step.aStoreFails)
            continue;
        for (std::size_t failing = 1; failing <= step.writes.size(); ++failing)
        {
            for (const bool andAfter : {false, true})
            {
                SCOPED_TRACE("write " + std::to_string(failing) +
                             (andAfter ? " and every one after it fail" : " fails alone"));
                AdsWorld failed;
                prepare(failed);
                const MemoryPrefsStore prefsBeforeFailing = failed.world.prefs;
                const auto filesBeforeFailing = failed.world.files.Files;
                failed.world.writes.clear();
                failed.world.fault = FailingFrom(failing, andAfter);
                step.act(failed);
                EXPECT_EQ(shown(failed), step.aStoreFails->second);
                EXPECT_TRUE(failed.MessageShown(UpgradeManager::NotSavedMessage)) << "the player is told";
                EXPECT_TRUE(failed.world.log.Contains("NOT SAVED: the map")) << "and the log";
                const std::vector<StoreWrite> storedFailing = Stored(failed.world);
                failed.StartAgain(prefsBeforeFailing, filesBeforeFailing, storedFailing,
                           storedFailing.size());
                EXPECT_EQ(shown(failed), andAfter && failing > 1 ? step.writes[failing - 2].second
                                                                 : step.aStoreFails->second)
                    << "the disk holds the game before, or, full, what a crash before the failing write "
                       "leaves";
            }
        }
    }
    RemoteConfig::GetInstance().Activate({});
}
