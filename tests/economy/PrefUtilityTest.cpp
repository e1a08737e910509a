/*
 * Covers the player's stored settings and the two things built on them: the switch flags, which
 * are a copy taken on request, and the coin total, which is written back on every change. A new
 * TestWorld gives each test an empty store, which PrefUtility's static functions then read and
 * write. The tests look at a value from both sides, through those functions and through
 * world.prefs.
 */
#include <gtest/gtest.h>

#include "economy/CoinManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "support/TestWorld.h"

using Utility::PrefUtility;

TEST(PrefUtilityTest, AFreshInstallationReadsTheDefaults)
{
    TestWorld world;
    EXPECT_EQ(PrefUtility::GetMoney(), 15.0f);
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
    EXPECT_EQ(PrefUtility::GetLastSeenTime(), PrefUtility::NeverSeen);
}

TEST(PrefUtilityTest, BooleansAreStoredAsOneOrZeroAndReadAsAboveZero)
{
    TestWorld world;
    PrefUtility::SetSoundState(false);
    // The fallback of -9 is neither 0 nor 1, so a value that was not stored cannot pass for a
    // stored one.
    EXPECT_EQ(world.prefs.GetInt(PrefUtility::PREF_SOUND, -9), 0);
    PrefUtility::SetRateUsAskedAccepted(true);
    EXPECT_EQ(world.prefs.GetInt(PrefUtility::PREF_RATE_US_ACCEPTED, -9), 1);

    // The 2 rules out a test for exactly 1, and the -1 rules out a test for anything but 0.
    const std::pair<int, bool> stored[] = {{2, true}, {1, true}, {0, false}, {-1, false}};
    for (const auto& [value, reads] : stored)
    {
        world.prefs.SetInt(PrefUtility::PREF_VIBRATION, value);
        EXPECT_EQ(PrefUtility::GetVibrationState(), reads) << "stored " << value;
    }
}

TEST(PrefUtilityTest, SwitchFlagsFollowTheStoreOnlyWhenRefreshed)
{
    TestWorld world;
    // The flags are static and may still hold what an earlier test left, so they are read afresh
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
    EXPECT_EQ(coins.Money, 0.0f) << "nothing before Initialize";
    coins.Initialize();
    EXPECT_EQ(coins.Money, 15.0f);
    coins.AddCoin(4.2f);
    EXPECT_EQ(PrefUtility::GetMoney(), coins.Money);
    coins.AddCoin(-30.0f);
    // Comes to about -10.8. The sum is written in the same order as the calls so that its rounding
    // matches and exact equality can hold.
    EXPECT_EQ(PrefUtility::GetMoney(), 15.0f + 4.2f - 30.0f) << "no lower bound: spenders check first";
}
