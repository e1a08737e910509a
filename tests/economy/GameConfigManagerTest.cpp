/*
 * Checks the economy's numbers: prices and gains by level, material tables, button thresholds,
 * remote overrides, factors by map and the prestige count. Initialize fills the config component's
 * public fields from the code's defaults and whatever RemoteConfig holds at that moment, so remote
 * values have to be activated before it is called. The getters then combine those fields with the
 * levels, current map and spool count in the stored preferences, which they read at call time; a
 * test may therefore change preferences after Initialize and see the effect at once. The material
 * tables are filled by hand and their tests skip Initialize. Most numeric expectations are written
 * out or rebuilt from the defaults, so a changed default shows up here.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "publisher/RemoteConfig.h"
#include "support/TestWorld.h"

using Utility::PrefUtility;

namespace
{
// Gives each test a new world and config component, and keeps the one piece of state that outlives
// them, the RemoteConfig singleton, empty at both ends of the test.
class GameConfigManagerTest : public ::testing::Test
{
protected:
    // RemoteConfig is shared by the whole process. Emptying it here covers values left by tests
    // outside this fixture; emptying it in the destructor keeps this fixture's own values from
    // reaching later tests.
    GameConfigManagerTest() { RemoteConfig::GetInstance().Activate({}); }
    ~GameConfigManagerTest() override { RemoteConfig::GetInstance().Activate({}); }

    // Fills in the rope material alone. Each call allocates a new Material, so two entries made
    // with the same name are still different objects to a lookup by pointer.
    RopeReelMaterial Entry(const char* name)
    {
        RopeReelMaterial entry;
        entry.RopeMaterial = std::make_shared<Material>(name, Color(1.0f));
        return entry;
    }

    // Must stay declared before config: members are initialised in declaration order, and config
    // is created through this world.
    TestWorld world;
    GameConfigManager& config = world.Create("Config").AddComponent<GameConfigManager>();
};
} // namespace

// The equation is base * exponential ^ level + incremental * level. Its arguments come in the
// order level, exponential, incremental, base, as the last expectation and the map test below
// show.
TEST_F(GameConfigManagerTest, PricesFollowTheOneEquationWithTheDefaults)
{
    struct Case
    {
        int level;
        // Base 10, factor 1.01, increment 10: level 2 gives 10 * 1.0201 + 20 = 30.201.
        double addRope;
        // Base 50, factor 1.04, increment 100: level 2 gives 50 * 1.0816 + 200 = 254.08.
        double merge;
        // Base 100, factor 2.5, increment 750: level 5 gives 100 * 97.65625 + 3750 = 13515.625.
        // The power soon outweighs the linear part, unlike in the other two prices.
        double income;
    };
    // The figures in full: 1.01 ^ 5 = 1.0510100501, and so on.
    const Case cases[] = {
        {0, 10.0, 50.0, 100.0},
        {1, 20.1, 152.0, 1000.0},
        {2, 30.201, 254.08, 2125.0},
        {5, 60.510100501, 560.83264512, 13515.625},
        {10, 111.046221254112, 1074.01221424592, 961174.31640625},
    };
    config.Initialize();
    for (const Case& c : cases)
    {
        // A tolerance is needed because 1.01 and 1.04 have no exact binary form, so their powers
        // carry rounding errors.
        EXPECT_NEAR(config.GetAddRopePrice(c.level), c.addRope, 1e-9) << "level " << c.level;
        EXPECT_NEAR(config.GetMergePrice(c.level), c.merge, 1e-9) << "level " << c.level;
        EXPECT_NEAR(config.GetIncomePrice(c.level), c.income, 1e-9) << "level " << c.level;
    }
    // Where the figures are exact in binary, the results are those very values.
    EXPECT_EQ(config.GetAddRopePrice(0), 10.0);
    EXPECT_EQ(config.GetMergePrice(1), 152.0);
    // 2.5 and its powers used here are exact in a double: the tenth needs only the 24 bits of 5 ^
    // 10 = 9765625. Exact comparison therefore holds for the whole income column.
    EXPECT_EQ(config.GetIncomePrice(1), 1000.0);
    EXPECT_EQ(config.GetIncomePrice(2), 2125.0);
    EXPECT_EQ(config.GetIncomePrice(5), 13515.625);
    EXPECT_EQ(config.GetIncomePrice(10), 961174.31640625);
    // At level 0 the power is 1 and the linear term is 0, so the factor 7 and the increment 3 drop
    // out and the base 42 is left.
    EXPECT_EQ(GameConfigManager::OneEquationToRuleThemAll(0.0, 7.0, 3.0, 42.0), 42.0);
}

// A gain is the same equation over the rope level, here 1.1 ^ level + level, times 1 + multiplier
// * income level. The multiplier is 1 for money points and 1.05 for rolls. For rope level 2 and
// income level 3 that is 3.21 * 4 = 12.84 and 3.21 * 4.15 = 13.3215.
TEST_F(GameConfigManagerTest, GainsMultiplyByTheIncomeLevel)
{
    struct Case
    {
        int ropeLevel;
        int incomeLevel;
        double moneyPoint;
        double roll;
    };
    const Case cases[] = {
        {0, 0, 1.0, 1.0}, {0, 1, 2.0, 2.05}, {1, 0, 2.1, 2.1}, {1, 1, 4.2, 4.305}, {2, 3, 12.84, 13.3215},
    };
    config.Initialize();
    for (const Case& c : cases)
    {
        // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place, enough for the
        // rounding of the chained products.
        EXPECT_DOUBLE_EQ(config.GetMoneyPointSingleRopeGain(c.ropeLevel, c.incomeLevel), c.moneyPoint)
            << c.ropeLevel << ", " << c.incomeLevel;
        EXPECT_DOUBLE_EQ(config.GetRollSingleRopeGain(c.ropeLevel, c.incomeLevel), c.roll)
            << c.ropeLevel << ", " << c.incomeLevel;
    }
}

// With N entries a level picks entry level % N, except that level N + 1 gives the special rope. N
// is 5 here, so the special level is 6.
TEST_F(GameConfigManagerTest, LevelsWrapAroundTheTableAndOnlyNPlusOneIsSpecial)
{
    for (const char* name : {"L0", "L1", "L2", "L3", "L4"})
        config.RopeReelMaterials.push_back(Entry(name));
    config.SpecialRopeReelMaterial = Entry("Special");

    EXPECT_EQ(config.SpecialRopeLevel(), 6);
    // 5 % 5 = 0, so the first level past the table starts again at its first entry.
    EXPECT_EQ(config.GetRopeReelLevelElement(5).RopeMaterial->Name, "L0");
    // The remainder would give entry 1, \"L1\"; the special level has to be tested before the
    // wrap.
    EXPECT_EQ(config.GetRopeReelLevelElement(6).RopeMaterial->Name, "Special");
    // 7 % 5 = 2: the levels after the special one carry on as if it had taken its place in the
    // cycle.
    EXPECT_EQ(config.GetRopeReelLevelElement(7).RopeMaterial->Name, "L2");
    // In C++ -1 % 5 is -1, so a bare remainder would index in front of the table. A negative level
    // gets the first entry and a log line instead.
    EXPECT_EQ(config.GetRopeReelLevelElement(-1).RopeMaterial->Name, "L0") << "no crash on a level with no entry";
    EXPECT_TRUE(world.log.Contains("no entry for rope level -1"));
}

TEST_F(GameConfigManagerTest, MaterialsMapBackToLevelsByIdentitySpecialFirst)
{
    config.RopeReelMaterials = {Entry("L0"), Entry("L1")};
    // Copying the entry copies its shared_ptr, so entry 1 and the special rope now hold the very
    // same Material and the lookup has two levels to choose from.
    config.SpecialRopeReelMaterial = config.RopeReelMaterials[1];
    const Material lookalike("L0", Color(1.0f));

    EXPECT_EQ(config.MaterialToRopeLevel(config.RopeReelMaterials[0].RopeMaterial.get()), 0);
    // The special level, 2 + 1 = 3, wins over table level 1, so the special material has to be
    // compared before the table is searched.
    EXPECT_EQ(config.MaterialToRopeLevel(config.RopeReelMaterials[1].RopeMaterial.get()), config.SpecialRopeLevel());
    EXPECT_EQ(config.MaterialToRopeLevel(&lookalike), -1) << "same name, other object";
    // -1 is the answer for no match, and null gets it too.
    EXPECT_EQ(config.MaterialToRopeLevel(nullptr), -1);
}

// Levels start at 0 and are raised step by step on map 0, so each change crosses one threshold
// while others are still out of reach.
TEST_F(GameConfigManagerTest, PredicatesHoldFromTheThresholdOn)
{
    config.Initialize();
    EXPECT_FALSE(config.IsFreeUpgradeReadyToEnable(UpgradeKind::Income));
    // Income level 1 is the threshold itself, which tells a comparison with >= from one with >.
    PrefUtility::SetIncomeLevel(1);
    EXPECT_TRUE(config.IsFreeUpgradeReadyToEnable(UpgradeKind::Income)) << "equality counts as reached";
    // Three added ropes reach the my-ropes threshold of 3 but not the map button's 8.
    PrefUtility::SetAddLevel(3);
    EXPECT_TRUE(config.IsMyRopesButtonReadyToShow());
    EXPECT_FALSE(config.IsNewMapButtonReadyToShow());
    EXPECT_FALSE(config.IsFreeUpgradeReadyToEnable(UpgradeKind::AddRope));
    PrefUtility::SetAddLevel(8);
    EXPECT_TRUE(config.IsNewMapButtonReadyToShow());
    EXPECT_TRUE(config.IsFreeUpgradeReadyToEnable(UpgradeKind::AddRope));
    // One below the merge threshold of 2, so the next step checks both sides of it.
    PrefUtility::SetMergeLevel(1);
    EXPECT_FALSE(config.IsFreeUpgradeReadyToEnable(UpgradeKind::Merge));
    PrefUtility::SetMergeLevel(2);
    EXPECT_TRUE(config.IsFreeUpgradeReadyToEnable(UpgradeKind::Merge));
}

// The map button shows when a later map is unlocked or when the level on map 0 reaches 8. The
// my-ropes button shows when either map 0 or the map being played has 3 ropes, so moving to a new
// map at level 0 does not hide it.
TEST_F(GameConfigManagerTest, TheMapButtonShowsOnEveryMapOnceALaterOneIsUnlockedAndMyRopesOnceMapZeroHadIt)
{
    struct Case
    {
        const char* what;
        // The highest unlocked map: 2 unlocks maps 1 and 2, 0 leaves only map 0.
        int unlocked;
        // The index written to the store, which need not be unlocked; the last case relies on
        // that.
        int played;
        int addLevel0;
        // Used only when a later map is played. For map 0 the column repeats addLevel0.
        int addLevelPlayed;
        bool newMap;
        bool myRopes;
    };
    // The default levels: the map button from the eighth rope, my ropes from the third.
    const Case cases[] = {
        {"map 0 alone, seven ropes", 0, 0, 7, 7, false, true},
        {"map 0 alone, eight ropes", 0, 0, 8, 8, true, true},
        {"map 0 alone, two ropes", 0, 0, 2, 2, false, false},
        {"map 1 just reached, no rope bought there", 1, 1, 8, 0, true, true},
        {"map 2 just reached", 2, 2, 8, 0, true, true},
        {"back on map 0 below both levels, map 1 unlocked", 1, 0, 2, 2, true, false},
        {"map 1 with three ropes of its own, map 0 at two", 1, 1, 2, 3, true, true},
        {"map 1 with two ropes, map 0 at two", 1, 1, 2, 2, true, false},
        {"a stored map 1 never unlocked plays map 0 at seven ropes", 0, 1, 7, 9, false, true},
    };
    config.Initialize();
    for (const Case& c : cases)
    {
        // The cases share one store, so both outcomes are written. Otherwise map 2, unlocked by
        // the fifth case, would still be open in the sixth.
        for (int map = 1; map < PrefUtility::MapCount; ++map)
            PrefUtility::SetMapUnlocked(map, map <= c.unlocked);
        PrefUtility::SetLevel(UpgradeKind::AddRope, 0, c.addLevel0);
        if (c.played != 0)
            PrefUtility::SetLevel(UpgradeKind::AddRope, c.played, c.addLevelPlayed);
        // The setter stores even a locked index. In the last case map 1 is locked, so its 9 ropes
        // are ignored and map 0's 7 decide: no map button, but my ropes shows.
        PrefUtility::SetCurrentRopeSystem(c.played);
        EXPECT_EQ(config.IsNewMapButtonReadyToShow(), c.newMap) << c.what << ": the map button";
        EXPECT_EQ(config.IsMyRopesButtonReadyToShow(), c.myRopes) << c.what << ": the my-ropes button";
    }
}

TEST_F(GameConfigManagerTest, AnEmptyRemoteConfigurationLeavesTheDefaultsAndLogsTheFourTimings)
{
    // A value differing from the default, so the check below proves that Initialize overwrites the
    // field rather than leaving it alone.
    config.DefaultRotatingSpeed = 1.0f;
    // ElementsAre below matches the whole log, in order and in number, so lines from before
    // Initialize have to go.
    world.log.Clear();
    config.Initialize();
    EXPECT_EQ(config.DefaultRotatingSpeed, 175.0f) << "the default is the code's, not the component's";
    EXPECT_EQ(config.IdleRotatingSpeedMultiplier, 0.15f);
    EXPECT_TRUE(config.ResetIntersitialAfterRewardedWatch);
    EXPECT_THAT(world.log.Texts(), ::testing::ElementsAre("IntersitialFirstShow:60", "IntersitialPeriod:60",
                                                          "PopUpTimeFirst:90", "PopupPeriod:60"));
}

TEST_F(GameConfigManagerTest, RemoteValuesReplaceTheDefaultsWhenTheyParse)
{
    // Remote values arrive as text, and each is parsed for its own kind of field. The set mixes
    // values that parse with ones that do not, to show that a bad value costs only its own field.
    RemoteConfig::GetInstance().Activate({
        {"DefaultRotatingSpeed", "200"},
        {"IdleRotatingSpeedMultiplier", "inf"},
        {"IntersitialFirstShow", "30"},
        {"PopUpTimeFirst", "90.5"},
        {"PopupPeriod", "45"},
        {"ResetIntersitialAfterRewardedWatch", "false"},
        {"ExponentialIncomePrice", "3"},
        {"MapUnlockPrice1", "1e39"},
        {"MapUnlockPrice2", "1e309"},
    });
    world.log.Clear();
    config.Initialize();
    EXPECT_EQ(config.DefaultRotatingSpeed, 200.0f);
    EXPECT_EQ(config.IdleRotatingSpeedMultiplier, 0.15f) << "infinity does not parse";
    EXPECT_EQ(config.IntersitialFirstShow, 30);
    EXPECT_EQ(config.PopUpTimeFirst, 90.0f) << "looked up as an integer, so a fraction gives the default";
    EXPECT_EQ(config.PopupPeriod, 45.0f);
    EXPECT_FALSE(config.ResetIntersitialAfterRewardedWatch);
    // Increment 750 plus base 100 times the remote factor 3. The default factor 2.5 would give
    // 1000.
    EXPECT_EQ(config.GetIncomePrice(1), 750.0 + 300.0);
    // A float ends near 3.4e38 and a double near 1.8e308, so 1e39 fits only the wider type and
    // 1e309 fits neither.
    EXPECT_EQ(config.MapUnlockPrice(1), 1e39) << "a price is read in 64 bits, past the 32-bit range";
    EXPECT_EQ(config.MapUnlockPrice(2), GameConfigManager::Defaults::Maps[2].UnlockPrice) << "but not past the 64-bit one";
    // The timings are logged with the values in force, after the remote ones have been applied.
    EXPECT_TRUE(world.log.Contains("IntersitialFirstShow:30"));
    EXPECT_TRUE(world.log.Contains("PopupPeriod:45"));
}

// Runs over tables that tie a remote key to its field and default: first with negative values,
// which must fall back to the default and log an error, then with zeros, which must be taken as
// they are. A new money setting belongs in the table of its type.
TEST_F(GameConfigManagerTest, EveryValueThatPricesGainsAndPayoutsAreMadeOfRefusesANegativeOne)
{
    using D = GameConfigManager::Defaults;
    struct Speed
    {
        const char* key;
        // A pointer to member names one exact field type, which is why float, double and int
        // settings each need a table of their own.
        float GameConfigManager::*field;
        float defaultValue;
    };
    const Speed speeds[] = {
        {"DefaultRotatingSpeed", &GameConfigManager::DefaultRotatingSpeed, D::DefaultRotatingSpeed},
        {"IdleRotatingSpeedMultiplier", &GameConfigManager::IdleRotatingSpeedMultiplier, D::IdleRotatingSpeedMultiplier},
    };
    // What money is made of, in 64 bits.
    struct Real
    {
        const char* key;
        double GameConfigManager::*field;
        double defaultValue;
    };
    const Real reals[] = {
        {"BaseRollPartGain", &GameConfigManager::BaseRollPartGain, D::BaseRollPartGain},
        {"ExponentialRollPartGain", &GameConfigManager::ExponentialRollPartGain, D::ExponentialRollPartGain},
        {"IncrementalRollPartGain", &GameConfigManager::IncrementalRollPartGain, D::IncrementalRollPartGain},
        {"IncomeMultiplierRollPartGain", &GameConfigManager::IncomeMultiplierRollPartGain, D::IncomeMultiplierRollPartGain},
        {"BaseMoneyPointGain", &GameConfigManager::BaseMoneyPointGain, D::BaseMoneyPointGain},
        {"ExponentialMoneyPointGain", &GameConfigManager::ExponentialMoneyPointGain, D::ExponentialMoneyPointGain},
        {"IncrementalMoneyPointGain", &GameConfigManager::IncrementalMoneyPointGain, D::IncrementalMoneyPointGain},
        {"IncomeMultiplierMoneyPointGain", &GameConfigManager::IncomeMultiplierMoneyPointGain,
         D::IncomeMultiplierMoneyPointGain},
        {"BaseAddRopePrice", &GameConfigManager::BaseAddRopePrice, D::BaseAddRopePrice},
        {"IncrementalAddRopePrice", &GameConfigManager::IncrementalAddRopePrice, D::IncrementalAddRopePrice},
        {"ExponentialAddRopePrice", &GameConfigManager::ExponentialAddRopePrice, D::ExponentialAddRopePrice},
        {"BaseMergePrice", &GameConfigManager::BaseMergePrice, D::BaseMergePrice},
        {"IncrementalMergePrice", &GameConfigManager::IncrementalMergePrice, D::IncrementalMergePrice},
        {"ExponentialMergePrice", &GameConfigManager::ExponentialMergePrice, D::ExponentialMergePrice},
        {"BaseIncomePrice", &GameConfigManager::BaseIncomePrice, D::BaseIncomePrice},
        {"IncrementalIncomePrice", &GameConfigManager::IncrementalIncomePrice, D::IncrementalIncomePrice},
        {"ExponentialIncomePrice", &GameConfigManager::ExponentialIncomePrice, D::ExponentialIncomePrice},
        {"OfflineEarningsFactor", &GameConfigManager::OfflineEarningsFactor, D::OfflineEarningsFactor},
    };
    // Whole numbers also have an error text of their own, \"a whole number of 0 or more\", checked
    // separately below.
    struct Whole
    {
        const char* key;
        int GameConfigManager::*field;
        int defaultValue;
    };
    const Whole wholes[] = {
        {"OfflineEarningsMinSeconds", &GameConfigManager::OfflineEarningsMinSeconds, D::OfflineEarningsMinSeconds},
        {"OfflineEarningsMaxSeconds", &GameConfigManager::OfflineEarningsMaxSeconds, D::OfflineEarningsMaxSeconds},
        {"KnitSellSeconds", &GameConfigManager::KnitSellSeconds, D::KnitSellSeconds},
    };

    RemoteConfig::Values negative;
    RemoteConfig::Values zero;
    for (const Speed& r : speeds)
    {
        // \"-2\" is a well-formed number for all three types, so it is refused for its sign and
        // not for failing to parse.
        negative[r.key] = "-2";
        zero[r.key] = "0";
    }
    for (const Real& r : reals)
    {
        negative[r.key] = "-2";
        zero[r.key] = "0";
    }
    for (const Whole& w : wholes)
    {
        negative[w.key] = "-2";
        zero[w.key] = "0";
    }

    RemoteConfig::GetInstance().Activate(negative);
    world.log.Clear();
    config.Initialize();
    for (const Speed& r : speeds)
    {
        // The member access r.field binds tighter than .*, so this reads the field of config that
        // the row points to.
        EXPECT_EQ(config.*r.field, r.defaultValue) << r.key;
        EXPECT_TRUE(world.log.Contains(std::string("Remote value ") + r.key + " = '-2' is not a number of 0 or more"))
            << r.key;
    }
    for (const Real& r : reals)
    {
        EXPECT_EQ(config.*r.field, r.defaultValue) << r.key;
        EXPECT_TRUE(world.log.Contains(std::string("Remote value ") + r.key + " = '-2' is not a number of 0 or more"))
            << r.key;
    }
    for (const Whole& w : wholes)
    {
        EXPECT_EQ(config.*w.field, w.defaultValue) << w.key;
        EXPECT_TRUE(world.log.Contains(std::string("Remote value ") + w.key + " = '-2' is not a whole number of 0 or more"))
            << w.key;
    }
    // 2 + 18 + 3 = 23 errors. The exact count catches a value that is reported twice as well as an
    // extra complaint about some other key.
    EXPECT_EQ(world.log.ErrorCount(), static_cast<int>(std::size(speeds) + std::size(reals) + std::size(wholes)))
        << "one line each";

    // Zero is a value like any other: free, or earning nothing, or a line standing still.
    RemoteConfig::GetInstance().Activate(zero);
    // Drops the 23 errors of the negative run, so that the count of 0 at the end speaks for the
    // zeros alone.
    world.log.Clear();
    config.Initialize();
    for (const Speed& r : speeds)
        EXPECT_EQ(config.*r.field, 0.0f) << r.key;
    for (const Real& r : reals)
        EXPECT_EQ(config.*r.field, 0.0) << r.key;
    for (const Whole& w : wholes)
        EXPECT_EQ(config.*w.field, 0) << w.key;
    EXPECT_EQ(world.log.ErrorCount(), 0);
}

// Map 1 multiplies prices by 4 and gains by 6; map 2 by 30 and 40.
TEST_F(GameConfigManagerTest, AMapMultipliesEveryPriceAndGainByItsFactorsAndMapZeroStaysExact)
{
    config.Initialize();
    // Taken while map 0 is current and no spool is held, so these are the plain figures the other
    // maps are measured against.
    const double map0[] = {config.GetAddRopePrice(3), config.GetMergePrice(3), config.GetIncomePrice(3),
                           config.GetMoneyPointSingleRopeGain(4, 2), config.GetRollSingleRopeGain(4, 2)};
    // 10 * 1.01 ^ 3 + 10 * 3 = 40.30301, or 161.21204 on map 1. The exact comparison requires map
    // 0's factor to leave the value untouched.
    EXPECT_EQ(map0[0], GameConfigManager::OneEquationToRuleThemAll(3.0, 1.01, 10.0, 10.0))
        << "map 0's prices are the equation's, bit for bit";

    // Both maps must be unlocked before they are chosen: a locked one is played as map 0, and the
    // factors would not show.
    PrefUtility::SetMapUnlocked(1, true);
    PrefUtility::SetMapUnlocked(2, true);
    PrefUtility::SetCurrentRopeSystem(1);
    EXPECT_DOUBLE_EQ(config.GetAddRopePrice(3), map0[0] * 4.0) << "the default price factor of map 1";
    EXPECT_DOUBLE_EQ(config.GetMergePrice(3), map0[1] * 4.0);
    EXPECT_DOUBLE_EQ(config.GetIncomePrice(3), map0[2] * 4.0);
    EXPECT_DOUBLE_EQ(config.GetMoneyPointSingleRopeGain(4, 2), map0[3] * 6.0) << "and its gain factor";
    EXPECT_DOUBLE_EQ(config.GetRollSingleRopeGain(4, 2), map0[4] * 6.0);

    PrefUtility::SetCurrentRopeSystem(2);
    EXPECT_DOUBLE_EQ(config.GetAddRopePrice(3), map0[0] * 30.0);
    EXPECT_DOUBLE_EQ(config.GetMoneyPointSingleRopeGain(4, 2), map0[3] * 40.0);

    PrefUtility::SetCurrentRopeSystem(9);
    EXPECT_EQ(config.GetAddRopePrice(3), map0[0]) << "an index that names no map plays map 0";
    EXPECT_EQ(config.MapUnlockPrice(0), 0.0);
}

// Builds one case per later map and setting, then reads them all with no remote values, with
// refused ones and with good ones. The key is the setting's name followed by the map index.
TEST_F(GameConfigManagerTest, EveryLaterMapReadsItsOwnRemoteValuesAndANegativeOrBadOneKeepsItsRealDefault)
{
    using Tuning = GameConfigManager::Defaults::MapTuning;
    struct Value
    {
        const char* key;
        // A pointer to a getter that takes the map index, since these values are read by map and
        // not from a single field.
        double (GameConfigManager::*read)(int) const;
        double Tuning::*defaultValue;
    };
    const Value values[] = {
        {"MapGainFactor", &GameConfigManager::MapGainFactor, &Tuning::GainFactor},
        {"MapPriceFactor", &GameConfigManager::MapPriceFactor, &Tuning::PriceFactor},
        {"MapUnlockPrice", &GameConfigManager::MapUnlockPrice, &Tuning::UnlockPrice},
    };
    struct Case
    {
        std::string key;
        int map;
        // Refers into the values array, which therefore has to live as long as the cases do.
        const Value& value;
    };
    // Every later map of the count, each of its three values under its own key.
    std::vector<Case> cases;
    // Starts at 1 because map 0 has no remote values of its own here.
    for (int map = 1; map < PrefUtility::MapCount; ++map)
    {
        for (const Value& value : values)
            cases.push_back({value.key + std::to_string(map), map, value});
    }
    ASSERT_EQ(cases.front().key, "MapGainFactor1") << "the keys the remote configuration has always used";
    ASSERT_EQ(cases.back().key, "MapUnlockPrice" + std::to_string(PrefUtility::MapCount - 1));

    config.Initialize();
    for (const Case& c : cases)
    {
        const double fallback = GameConfigManager::Defaults::Maps[c.map].*c.value.defaultValue;
        // The parentheses are required: a call binds tighter than .*, so without them the
        // expression would not compile.
        EXPECT_EQ((config.*c.value.read)(c.map), fallback) << c.key << ": the default with no remote value";
        EXPECT_TRUE(std::isfinite(fallback) && fallback > 0.0) << c.key << ": a real default, never a free map";
    }

    // Two ways to be refused: \"-1\" is a number below zero, \"lots\" is no number at all. Both
    // must end in the default and a single error.
    for (const char* bad : {"-1", "lots"})
    {
        RemoteConfig::Values remote;
        for (const Case& c : cases)
            remote[c.key] = bad;
        RemoteConfig::GetInstance().Activate(remote);
        world.log.Clear();
        config.Initialize();
        for (const Case& c : cases)
        {
            EXPECT_EQ((config.*c.value.read)(c.map), GameConfigManager::Defaults::Maps[c.map].*c.value.defaultValue)
                << c.key << " = " << bad;
        }
        EXPECT_EQ(world.log.ErrorCount(), static_cast<int>(cases.size())) << "one line each for " << bad;
    }

    // A value of its own for each key, so that one read in place of another shows.
    RemoteConfig::Values good;
    // Gives 2.5, 3.5, 4.5 and so on. Halves are exact in binary and survive the six decimals of
    // std::to_string, so the values read back can be compared exactly.
    for (std::size_t i = 0; i < cases.size(); ++i)
        good[cases[i].key] = std::to_string(2.5 + static_cast<double>(i));
    RemoteConfig::GetInstance().Activate(good);
    config.Initialize();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ((config.*cases[i].value.read)(cases[i].map), 2.5 + static_cast<double>(i)) << cases[i].key;
    // MapCount is one past the last index. Infinity is more than any finite balance.
    EXPECT_EQ(config.MapUnlockPrice(PrefUtility::MapCount), std::numeric_limits<double>::infinity())
        << "an index that names no map cannot be bought";
}

// Lookups in both directions use the table of the map being played, so the current map is switched
// before each group of checks.
TEST_F(GameConfigManagerTest, EachMapDrawsWithItsOwnTableAndFindsItsOwnMaterialsBack)
{
    for (const char* name : {"L0", "L1"})
        config.RopeReelMaterials.push_back(Entry(name));
    config.SpecialRopeReelMaterial = Entry("Special");
    // Entry 0 stays empty on purpose: map 0 draws from config.RopeReelMaterials, as the last check
    // shows.
    config.Maps.resize(3);
    config.Maps[1].RopeReelMaterials = {Entry("M1L0"), Entry("M1L1")};
    config.Maps[2].Name = "HARBOUR";
    config.Maps[2].RopeReelMaterials = {Entry("M2L0"), Entry("M2L1")};

    PrefUtility::SetMapUnlocked(1, true);
    PrefUtility::SetMapUnlocked(2, true);
    PrefUtility::SetCurrentRopeSystem(1);
    EXPECT_EQ(config.GetRopeReelLevelElement(1).RopeMaterial->Name, "M1L1");
    EXPECT_EQ(config.MaterialToRopeLevel(config.Maps[1].RopeReelMaterials[1].RopeMaterial.get()), 1);
    // Two entries make 3 the special level on map 1 as well, although the map's own table holds no
    // special rope.
    EXPECT_EQ(config.GetRopeReelLevelElement(3).RopeMaterial->Name, "Special") << "the special rope is every map's";
    // With no name set, the label counts from 1, so index 1 reads \"MAP 2\".
    EXPECT_EQ(config.MapName(1), "MAP 2") << "a map the scene left unnamed";
    PrefUtility::SetCurrentRopeSystem(2);
    EXPECT_EQ(config.GetRopeReelLevelElement(0).RopeMaterial->Name, "M2L0");
    EXPECT_EQ(config.MapName(2), "HARBOUR");
    PrefUtility::SetCurrentRopeSystem(0);
    EXPECT_EQ(config.GetRopeReelLevelElement(0).RopeMaterial->Name, "L0");
}

// The prestige factor is 1 + spools * bonus, and it multiplies the gains on top of the map's
// factor.
TEST_F(GameConfigManagerTest, EachGoldenSpoolHeldAddsItsBonusToEveryGainOnEveryMapAndNoneLeavesEveryGainAsItWas)
{
    config.Initialize();
    const double moneyPoint = config.GetMoneyPointSingleRopeGain(4, 2);
    const double roll = config.GetRollSingleRopeGain(4, 2);
    EXPECT_EQ(config.PrestigeFactor(), 1.0) << "no spool held: a factor of exactly 1";

    // Written straight to the store with no new Initialize: the spool count is read on each call,
    // while the bonus per spool is a config field.
    world.prefs.SetInt(PrefUtility::PREF_PRESTIGE_SPOOLS, 3);
    EXPECT_DOUBLE_EQ(config.PrestigeFactor(), 1.3) << "three spools at 0.1 each";
    EXPECT_DOUBLE_EQ(config.GetMoneyPointSingleRopeGain(4, 2), moneyPoint * 1.3) << "a payout's gain rises by it";
    EXPECT_DOUBLE_EQ(config.GetRollSingleRopeGain(4, 2), roll * 1.3) << "and a roll part's";
    PrefUtility::SetMapUnlocked(1, true);
    PrefUtility::SetCurrentRopeSystem(1);
    // 6 * 1.3 = 7.8 times the map 0 gain: the two factors multiply, they are not added.
    EXPECT_DOUBLE_EQ(config.GetMoneyPointSingleRopeGain(4, 2), moneyPoint * 6.0 * 1.3) << "beside the map's own factor";

    world.prefs.SetInt(PrefUtility::PREF_PRESTIGE_SPOOLS, 0);
    // Back to map 0 before the exact comparison, as map 1's factor of 6 would still apply.
    PrefUtility::SetCurrentRopeSystem(0);
    EXPECT_EQ(config.GetMoneyPointSingleRopeGain(4, 2), moneyPoint) << "bit for bit the gain of before";
    RemoteConfig::GetInstance().Activate({{"PrestigeSpoolBonus", "0.5"}});
    // The remote bonus takes effect only through Initialize. Two spools at 0.5 then give 1 + 2 *
    // 0.5 = 2.
    config.Initialize();
    world.prefs.SetInt(PrefUtility::PREF_PRESTIGE_SPOOLS, 2);
    EXPECT_DOUBLE_EQ(config.PrestigeFactor(), 2.0) << "the remote bonus per spool";
}

// The count is sqrt(earned / unit) rounded down, so each further spool costs more than the one
// before: 1, 4 and 9 units for 1, 2 and 3 spools.
TEST_F(GameConfigManagerTest, AResetGivesTheSquareRootOfTheUnitsEarnedRoundedDownAndARemoteUnitOfZeroIsRefused)
{
    struct Case
    {
        double earned;
        int spools;
    };
    // In units of the default (a spool for $10k earned).
    constexpr double Unit = GameConfigManager::Defaults::PrestigeUnit;
    // One below 4 units gives a root just under 2, hence 1 spool. Negative and NaN earnings give
    // 0. The largest double has a root far beyond int and must be capped before the conversion,
    // which is undefined for a value out of range.
    const Case cases[] = {
        {0.0, 0}, {Unit - 1.0, 0}, {Unit, 1}, {4.0 * Unit - 1.0, 1}, {4.0 * Unit, 2}, {100.0 * Unit, 10}, {-5.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::max(), std::numeric_limits<int>::max()},
    };
    config.Initialize();
    for (const Case& c : cases)
        EXPECT_EQ(config.SpoolsFor(c.earned), c.spools) << c.earned / Unit << " units earned at the default unit";
    world.prefs.SetInt(PrefUtility::PREF_PRESTIGE_SPOOLS, std::numeric_limits<int>::max() - 5);
    // 1e20 / 10000 = 1e16, whose root is 1e8 spools, but only 5 fit on top of those held before
    // the sum would pass the largest int.
    EXPECT_EQ(config.SpoolsFor(1e20), 5) << "the spools held and given stay a count the store keeps";

    RemoteConfig::GetInstance().Activate({{"PrestigeUnit", "0"}});
    config.Initialize();
    // The unit is a divisor, so unlike the settings above it refuses 0 as well as negative values.
    EXPECT_EQ(config.PrestigeUnit, GameConfigManager::Defaults::PrestigeUnit) << "a spool for no money is refused, the default kept";
    EXPECT_TRUE(world.log.Contains("PrestigeUnit must be above 0")) << "with one error line";
    RemoteConfig::GetInstance().Activate({{"PrestigeUnit", "1000"}});
    config.Initialize();
    // 9000 / 1000 = 9, and its root is 3.
    EXPECT_EQ(config.SpoolsFor(9000.0), 3) << "the remote unit";
}
