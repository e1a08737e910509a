/*
 * Checks how progress and settings are kept in the preference store: the defaults of an empty one,
 * the form of booleans, the key of each level and unlock, and which map the level getters act on.
 * PrefUtility's functions are static and take no store, so each test first builds a TestWorld,
 * whose store they then use. Reading that store directly, by literal key, shows what was really
 * written and guards the keys that existing saves depend on. GlobalVariables and CoinManager are
 * covered as the two places that hold a copy of a stored value in memory.
 */
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/platform/IPrefsStore.h"
#include "engine/platform/Services.h"
#include "support/TestWorld.h"

using Utility::PrefUtility;

TEST(PrefUtilityTest, AFreshInstallationReadsTheDefaults)
{
    TestWorld world;
    EXPECT_EQ(PrefUtility::GetMoney(), 15.0);
    EXPECT_TRUE(PrefUtility::GetIsFirstPlay());
    EXPECT_FALSE(PrefUtility::GetIsTutorialDone());
    EXPECT_EQ(PrefUtility::GetCurrentRopeSystem(), 0);
    EXPECT_TRUE(PrefUtility::GetSoundState());
    EXPECT_TRUE(PrefUtility::GetVibrationState());
    EXPECT_EQ(PrefUtility::GetAddLevel(), 0);
    EXPECT_EQ(PrefUtility::GetMergeLevel(), 0);
    EXPECT_EQ(PrefUtility::GetIncomeLevel(), 0);
    EXPECT_FALSE(PrefUtility::IsRateUsAsked());
    EXPECT_FALSE(PrefUtility::IsRateUsAccepted());
    // NeverSeen stands for a time that was never stored, so callers can tell a first run from a
    // real timestamp.
    EXPECT_EQ(PrefUtility::GetLastSeenTime(), PrefUtility::NeverSeen);
    EXPECT_EQ(PrefUtility::GetLastSeenBeforePutRight(), PrefUtility::NeverSeen);
}

TEST(PrefUtilityTest, BooleansAreStoredAsOneOrZeroAndReadAsAboveZero)
{
    TestWorld world;
    PrefUtility::SetSoundState(false);
    // The fallback -9 is neither 0 nor 1, so a setter that wrote nothing, or wrote under another
    // key, would show.
    EXPECT_EQ(world.prefs.GetInt(PrefUtility::PREF_SOUND, -9), 0);
    PrefUtility::SetRateUsAskedAccepted(true);
    EXPECT_EQ(world.prefs.GetInt(PrefUtility::PREF_RATE_US_ACCEPTED, -9), 1);

    // Anything above 0 reads as true and -1 as false, which differs from C++, where any nonzero
    // int converts to true.
    const std::pair<int, bool> stored[] = {{2, true}, {1, true}, {0, false}, {-1, false}};
    for (const auto& [value, reads] : stored)
    {
        world.prefs.SetInt(PrefUtility::PREF_VIBRATION, value);
        EXPECT_EQ(PrefUtility::GetVibrationState(), reads) << "stored " << value;
    }
}

// The switch flags are a copy held in memory. Code that changes a setting has to call
// RefreshSettingsVar before the flags show it.
TEST(PrefUtilityTest, SwitchFlagsFollowTheStoreOnlyWhenRefreshed)
{
    TestWorld world;
    // The flags are static and may still hold what an earlier test loaded, so they are read afresh
    // from this world's store first.
    GlobalVariables::RefreshSettingsVar();
    EXPECT_TRUE(GlobalVariables::IsSoundActive());
    PrefUtility::SetSoundState(false);
    EXPECT_TRUE(GlobalVariables::IsSoundActive());
    GlobalVariables::RefreshSettingsVar();
    EXPECT_FALSE(GlobalVariables::IsSoundActive());
    EXPECT_TRUE(GlobalVariables::IsHapticActive());
}

TEST(CoinManagerTest, EveryChangeIsStoredAtOnce)
{
    TestWorld world;
    auto& coins = world.Create("Coins").AddComponent<CoinManager>();
    // Money is 0 until Initialize loads the stored balance, so coins added before that call would
    // not start from the player's 15.
    EXPECT_EQ(coins.Money, 0.0) << "nothing before Initialize";
    coins.Initialize();
    EXPECT_EQ(coins.Money, 15.0);
    coins.AddCoin(4.2);
    EXPECT_EQ(PrefUtility::GetMoney(), coins.Money);
    coins.AddCoin(-30.0);
    // 15 + 4.2 - 30 = -10.8. The sum is written in the order the coins were added, so that it
    // rounds the same way and can be compared exactly.
    EXPECT_EQ(PrefUtility::GetMoney(), 15.0 + 4.2 - 30.0) << "no lower bound: spenders check first";
}

// The level setters and getters without a map argument act on the current map, which is the stored
// index if that map exists and is unlocked, and otherwise map 0.
TEST(PrefUtilityTest, EachMapKeepsItsOwnLevelsAndMapZeroKeepsTheKeysItAlwaysHad)
{
    TestWorld world;
    PrefUtility::SetAddLevel(4);
    // The index is stored although map 2 is still locked. Unlocking the map later is enough to
    // make it current, with no second call.
    PrefUtility::SetCurrentRopeSystem(2);
    EXPECT_EQ(PrefUtility::GetCurrentMap(), 0) << "a locked map is not played: map 0 is";
    PrefUtility::SetMapUnlocked(2, true);
    EXPECT_EQ(PrefUtility::GetCurrentMap(), 2) << "once unlocked";
    EXPECT_EQ(PrefUtility::GetAddLevel(), 0) << "map 2 begins at level 0";
    // These three writes go to map 2's keys, the plain names with \"_2\" added. Map 0's level 4
    // must come through unchanged.
    PrefUtility::SetAddLevel(7);
    PrefUtility::SetMergeLevel(2);
    PrefUtility::SetIncomeLevel(1);
    IPrefsStore& store = Services::Prefs();
    EXPECT_EQ(store.GetInt("PREF_ADD_ROPE_LEVEL", -1), 4);
    EXPECT_EQ(store.GetInt("PREF_ADD_ROPE_LEVEL_2", -1), 7);
    EXPECT_EQ(store.GetInt("PREF_MERGE_LEVEL_2", -1), 2);
    EXPECT_EQ(store.GetInt("PREF_INCOME_UPGRADE_LEVEL_2", -1), 1);
    // The fallback comes back, so writing map 2's merge level created nothing under map 0's key.
    EXPECT_EQ(store.GetInt("PREF_MERGE_LEVEL", -1), -1) << "map 0's merge level never written";

    PrefUtility::SetCurrentRopeSystem(3);
    EXPECT_EQ(PrefUtility::GetCurrentMap(), 0) << "an index that names no map plays map 0";
    EXPECT_EQ(PrefUtility::GetAddLevel(), 4);
    PrefUtility::SetCurrentRopeSystem(-1);
    EXPECT_EQ(PrefUtility::GetCurrentMap(), 0);
}

TEST(PrefUtilityTest, MapZeroIsAlwaysUnlockedAndALaterMapOnceStored)
{
    TestWorld world;
    EXPECT_TRUE(PrefUtility::IsMapUnlocked(0));
    EXPECT_FALSE(PrefUtility::IsMapUnlocked(1));
    PrefUtility::SetMapUnlocked(1, true);
    EXPECT_TRUE(PrefUtility::IsMapUnlocked(1));
    EXPECT_EQ(Services::Prefs().GetInt("PREF_MAP_UNLOCKED_1", 0), 1);
    EXPECT_FALSE(PrefUtility::IsMapUnlocked(2));
    EXPECT_FALSE(PrefUtility::IsMapUnlocked(3)) << "no such map";
    // Map 0 is the map played when the stored one cannot be, so a request to lock it must have no
    // effect.
    PrefUtility::SetMapUnlocked(0, false);
    EXPECT_TRUE(PrefUtility::IsMapUnlocked(0));
}

// The first table holds the keys as literals, because renaming one would cut players off from
// their saved progress. The loops after it extend the check to however many maps MapCount gives.
TEST(PrefUtilityTest, EveryMapOfTheCountStoresEachLevelAndItsUnlockUnderAKeyOfItsOwnThatSavesKeepReading)
{
    TestWorld world;
    // The keys saves already hold: map 0's as they were before there were maps, then maps 1
    // and 2's.
    const std::pair<std::string_view, std::string_view> stored[] = {
        {PrefUtility::LevelKey(UpgradeKind::AddRope, 0), "PREF_ADD_ROPE_LEVEL"},
        {PrefUtility::LevelKey(UpgradeKind::Merge, 0), "PREF_MERGE_LEVEL"},
        {PrefUtility::LevelKey(UpgradeKind::Income, 0), "PREF_INCOME_UPGRADE_LEVEL"},
        {PrefUtility::LevelKey(UpgradeKind::AddRope, 1), "PREF_ADD_ROPE_LEVEL_1"},
        {PrefUtility::LevelKey(UpgradeKind::Merge, 1), "PREF_MERGE_LEVEL_1"},
        {PrefUtility::LevelKey(UpgradeKind::Income, 1), "PREF_INCOME_UPGRADE_LEVEL_1"},
        {PrefUtility::LevelKey(UpgradeKind::AddRope, 2), "PREF_ADD_ROPE_LEVEL_2"},
        {PrefUtility::LevelKey(UpgradeKind::Merge, 2), "PREF_MERGE_LEVEL_2"},
        {PrefUtility::LevelKey(UpgradeKind::Income, 2), "PREF_INCOME_UPGRADE_LEVEL_2"},
        {PrefUtility::MapUnlockedKey(1), "PREF_MAP_UNLOCKED_1"},
        {PrefUtility::MapUnlockedKey(2), "PREF_MAP_UNLOCKED_2"},
    };
    for (const auto& [key, expected] : stored)
        EXPECT_EQ(key, expected);

    // Every map of the count, each of its levels and its unlock written with a value of its
    // own: each lands under its own key, none under another's.
    std::set<std::string> keys;
    // Counts up with each write, giving 11, 12, 13 for map 0, 14 to 16 for map 1 and so on, so no
    // two levels share a value.
    int value = 10;
    for (int map = 0; map < PrefUtility::MapCount; ++map)
    {
        SCOPED_TRACE("map " + std::to_string(map));
        for (const UpgradeKind kind : AllUpgradeKinds)
        {
            const std::string key(PrefUtility::LevelKey(kind, map));
            std::string expected(TermsOf(kind).LevelKey);
            if (map > 0)
                expected.append("_").append(std::to_string(map));
            EXPECT_EQ(key, expected) << "map 0's key, followed by the map";
            // insert reports false in second when the key is already in the set, which means that
            // two settings would overwrite each other.
            EXPECT_TRUE(keys.insert(key).second) << key << " is another's key";
            ASSERT_TRUE(PrefUtility::SetLevel(kind, map, ++value));
            EXPECT_EQ(world.prefs.GetInt(key, -1), value) << key;
        }
        // Map 0 has no unlock to store, being open from the start.
        if (map == 0)
            continue;
        const std::string unlocked(PrefUtility::MapUnlockedKey(map));
        EXPECT_EQ(unlocked, std::string("PREF_MAP_UNLOCKED_").append(std::to_string(map)));
        EXPECT_TRUE(keys.insert(unlocked).second) << unlocked << " is another's key";
        ASSERT_TRUE(PrefUtility::SetMapUnlocked(map, true));
        EXPECT_EQ(world.prefs.GetInt(unlocked, 0), 1) << "an unlock is stored";
    }
    // Reads back only after all the writes are done, so a key shared by two levels would return
    // the later value. The loops must run in the same order as above for the counter to match.
    value = 10;
    for (int map = 0; map < PrefUtility::MapCount; ++map)
    {
        for (const UpgradeKind kind : AllUpgradeKinds)
            EXPECT_EQ(PrefUtility::GetLevel(kind, map), ++value) << PrefUtility::LevelKey(kind, map) << " reads back";
        EXPECT_TRUE(PrefUtility::IsMapUnlocked(map));
    }
}
