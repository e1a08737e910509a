/*
 * Checks the money formulas at the ends of the float range, where a plain calculation would give
 * infinity, NaN or a negative amount. Gains, sums and incomes must stay between zero and
 * MaxAmount. Prices follow the opposite rule and may become infinite.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Formulas.h"

using Utility::Formulas;

namespace
{
constexpr float Largest = Formulas::MaxAmount;
constexpr float Infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST(FormulasTest, AGainIsAFiniteAmountOfZeroOrMoreWhateverTheTermsAndTheLevel)
{
    struct Case
    {
        const char* what;
        Formulas::GainTerms terms;
        int ropeLevel;
        int incomeLevel;
        float expected;
    };
    // A gain is (level x step + base x growth^level) x (1 + income level x multiplier): the
    // defaults at levels 2 and 3 give (2 + 1.21) x 4 = 12.84. With a zero base, infinity times
    // zero is NaN, which must come out as 0.
    const Case cases[] = {
        {"the defaults", {{1.1f, 1.0f, 1.0f}, 1.0f}, 2, 3, (2.0f + 1.1f * 1.1f) * 4.0f},
        {"a huge growth, still in range", {{1e13f, 1.0f, 1.0f}, 1.0f}, 2, 0, 2.0f + 1e26f},
        {"a huge growth overflowing at level 3", {{1e13f, 1.0f, 1.0f}, 1.0f}, 3, 0, Largest},
        {"the defaults overflowing at level 2000", {{1.1f, 1.0f, 1.0f}, 1.0f}, 2000, 0, Largest},
        {"a step overflowing", {{1.0f, 3e38f, 0.0f}, 0.0f}, 10000, 0, Largest},
        {"an overflow times a zero base", {{1e30f, 1.0f, 0.0f}, 1.0f}, 2, 0, 0.0f},
        {"a negative step", {{1.1f, -1000.0f, 1.0f}, 1.0f}, 1, 0, 0.0f},
        {"a negative income level", {{1.1f, 1.0f, 1.0f}, 1.0f}, 0, -5, 0.0f},
    };
    for (const Case& c : cases)
    {
        const float gain = Formulas::SingleRopeGain(c.terms, c.ropeLevel, c.incomeLevel);
        EXPECT_FLOAT_EQ(gain, c.expected) << c.what;
        // Checked separately because EXPECT_FLOAT_EQ accepts close neighbours, and infinity is the
        // neighbour of the largest finite float.
        EXPECT_TRUE(std::isfinite(gain) && gain >= 0.0f) << c.what;
    }
}

TEST(FormulasTest, SumsAndIncomesAreHeldAtTheLargestAmountAndNeverBelowZero)
{
    const Formulas::GainTerms defaults{{1.1f, 1.0f, 1.0f}, 1.0f};
    const std::vector<int> twoOverflowing{2000, 2000};
    EXPECT_EQ(Formulas::SumOfGains(defaults, twoOverflowing, 0), Largest) << "two of the largest overflow the sum";
    // Level 0 gains 1 and level 1 gains 1 + 1.1 = 2.1, so the sum is 4.1.
    const std::vector<int> firstLevels{0, 0, 1};
    EXPECT_FLOAT_EQ(Formulas::SumOfGains(defaults, firstLevels, 0), 1.0f + 1.0f + 2.1f);

    struct Case
    {
        float degreesPerSecond;
        float payout;
        float expected;
    };
    // The payout is earned once per 180 degrees: 180 a second with 3 gives 3, while 350 with the
    // largest amount would nearly double it and is held. Turning backwards earns 0, not a loss.
    const Case cases[] = {
        {180.0f, 3.0f, 3.0f}, {350.0f, Largest, Largest}, {3e38f, 3e38f, Largest},
        {0.0f, Largest, 0.0f}, {-175.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(Formulas::IncomePerSecond(c.degreesPerSecond, c.payout), c.expected)
            << c.degreesPerSecond << " degrees a second, payout " << c.payout;
    }
}

TEST(FormulasTest, APriceThatOverflowsStaysInfiniteSoThatItCannotBePaid)
{
    EXPECT_EQ(Formulas::Price({1e30f, 10.0f, 10.0f}, 2), Infinity) << "not held at the largest amount, which money could reach";
    // At level 1 the price is 10 x 1.01 + 10 x 1 = 20.1.
    EXPECT_FLOAT_EQ(Formulas::Price({1.01f, 10.0f, 10.0f}, 1), 20.1f);
}
