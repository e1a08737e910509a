/*
 * Checks the amount a payout is worth and how the money point shows it, on the ring of a
 * LineWorld. CalculateMoney turns a list of reel levels into a sum, Collect starts a pulse that
 * frame steps carry on, and the line switches the double-money look on and off.
 */
#include <gtest/gtest.h>

#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "production/MoneyPoint.h"
#include "support/LineWorld.h"

namespace
{
float ScaleOf(const MoneyPoint& point, std::size_t entry)
{
    return point.Scale[entry]->LocalScale().x;
}
} // namespace

TEST(MoneyPointTest, APayoutIsTheSumOfTheReelsGainsDoubledDuringDoubleMoney)
{
    LineWorld line;
    const MoneyPoint& point = *line.Ring().MMoneyPoint;
    EXPECT_EQ(point.CalculateMoney({}), 0.0);
    EXPECT_DOUBLE_EQ(point.CalculateMoney({0, 0, 1}), 4.1);
    Utility::PrefUtility::SetIncomeLevel(1);
    // Income level 1 doubles the gains: 1 becomes 2 and 2.1 becomes 4.2. Double money then
    // multiplies the sum, 6.2, to 12.4.
    EXPECT_DOUBLE_EQ(point.CalculateMoney({0, 1}), 2.0 + 4.2);
    GlobalVariables::Is2XActive = true;
    EXPECT_DOUBLE_EQ(point.CalculateMoney({0, 1}), 2.0 * (2.0 + 4.2));
    EXPECT_EQ(point.CalculateMoney({}), 0.0);
}

TEST(MoneyPointTest, APulseRestartedMidwayStillEndsAtExactlyOne)
{
    LineWorld line;
    MoneyPoint& point = *line.Ring().MMoneyPoint;
    point.Collect({0});
    line.Step(6);
    const float midway = ScaleOf(point, 0);
    EXPECT_GT(midway, 1.0f);
    point.Collect({0});
    line.Step();
    EXPECT_GT(ScaleOf(point, 0), midway) << "it grows again from where it was";
    line.Step(60);
    // Compared exactly, so the pulse has to land on 1 itself and leave no rounding remainder after
    // the restart.
    EXPECT_EQ(ScaleOf(point, 0), 1.0f);
    EXPECT_EQ(ScaleOf(point, 1), 1.0f) << "the hidden double-money look pulses too";
}

TEST(MoneyPointTest, DoubleMoneyShowsEveryLookAndItsEndOnlyTheFirst)
{
    LineWorld line;
    RopeSystemController& system = line.Line();
    const MoneyPoint& point = *line.Ring().MMoneyPoint;
    EXPECT_TRUE(point.Scale[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(point.Scale[1]->GetGameObject().ActiveSelf());
    system.Activate2XMoney();
    EXPECT_TRUE(point.Scale[1]->GetGameObject().ActiveSelf());
    system.Deactivate2XMoney();
    EXPECT_TRUE(point.Scale[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(point.Scale[1]->GetGameObject().ActiveSelf());
}
