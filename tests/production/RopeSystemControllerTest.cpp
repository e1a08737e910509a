/*
 * Checks the multiplier that sets the speed of the line: taps raise it up to 1, and once a reel
 * exists it falls back to an idle 0.15. Time passes only through Step, so each expected value
 * follows from the number of steps and taps. The speed and auto-click switches are globals shared
 * by the whole process.
 */
#include <gtest/gtest.h>

#include "economy/GlobalVariables.h"
#include "support/LineWorld.h"

TEST(RopeSystemControllerTest, WithoutReelsTheLineStandsStillButTapsStillCount)
{
    LineWorld line;
    RopeSystemController& system = line.Line();
    for (int i = 0; i < 10; ++i)
        system.OnTouchDown({0.0f, 0.0f});
    EXPECT_EQ(system.RotateSpeedMultiplier(), 1.0f) << "ten quick taps make 1, not 2.5";
    line.Step(120);
    EXPECT_EQ(system.RotateSpeedMultiplier(), 1.0f) << "held until the first reel exists";
    EXPECT_EQ(line.Ring().TotalRotate, 0.0f);

    line.AddReels({0});
    // From 1 down to 0.15 is 0.85, which at 0.01 a step takes 85 steps, so 120 are enough.
    line.Step(120);
    EXPECT_NEAR(system.RotateSpeedMultiplier(), 0.15f, 1e-6f) << "settles to idle at 0.5 per second";
}

TEST(RopeSystemControllerTest, SpeedsFollowTheMultiplierAndTheSpeedBonus)
{
    LineWorld line;
    RopeSystemController& system = line.Line();
    line.AddReels({0});
    line.Step(60);
    // Full speed is 175, and 175 * 0.15 = 26.25 at idle. The bonus doubles it.
    EXPECT_FLOAT_EQ(system.GetSpeed(), 26.25f);
    EXPECT_FLOAT_EQ(system.GetSpeedRegulated(), 26.25f);
    GlobalVariables::IsSpeedUp = true;
    EXPECT_FLOAT_EQ(system.GetSpeed(), 52.5f);
    GlobalVariables::IsSpeedUp = false;

    // 0.15 + 0.25 + 0.25 = 0.65, then 0.01 less each step: full speed for the label above 0.5.
    system.SpeedClick();
    system.SpeedClick();
    EXPECT_FLOAT_EQ(system.GetSpeedRegulated(), 175.0f);
    // 24 steps take off 0.24, which leaves 0.65 - 0.24 = 0.41.
    line.Step(24);
    EXPECT_LE(system.RotateSpeedMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(system.GetSpeedRegulated(), 26.25f) << "0.5 or less: the idle speed";
}

TEST(RopeSystemControllerTest, AutomaticTappingHoldsTheMultiplierNearFull)
{
    LineWorld line;
    line.AddReels({0});
    GlobalVariables::IsAutoClickActive = true;
    line.Step(180);
    EXPECT_GT(line.Line().RotateSpeedMultiplier(), 0.8f);
}

TEST(RopeSystemControllerTest, AMergeWithTooFewReelsChangesNothingAndCallsNothing)
{
    LineWorld line;
    line.AddReels({0, 0});
    bool called = false;
    line.Line().MergeInputReel([&](const RopeSystemController::MergeEnd&) { called = true; });
    // Stepped on so that a callback that came late would be seen too.
    line.Step(120);
    EXPECT_FALSE(called);
    EXPECT_FALSE(line.Line().IsMerging());
    EXPECT_EQ(line.Line().RopesCount(), 2);
}
