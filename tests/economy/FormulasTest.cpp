/*
 * Pins what Formulas does at the edges of the number range. Gains, sums of gains and incomes are
 * held between zero and MaxAmount, while a price that overflows is left infinite. Ordinary values
 * stand beside the extreme ones, so that a clamp which also changed normal results would be
 * noticed.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Formulas.h"

using Utility::Formulas;

namespace
{
constexpr double Largest = Formulas::MaxAmount;
constexpr double Infinity = std::numeric_limits<double>::infinity();
} // namespace

TEST(FormulasTest, AGainIsAFiniteAmountOfZeroOrMoreWhateverTheTermsAndTheLevel)
{
    struct Case
    {
        const char* what;
        Formulas::GainTerms terms;
        int ropeLevel;
        int incomeLevel;
        double expected;
    };
    // The terms read as growth, step and base, then the income step: base * growth^level + step *
    // level, times 1 + income step * income level. The defaults at levels 2 and 3 give (1.21 + 2)
    // * 4 = 12.84. With a zero base, 1e200 squared is infinite, and infinity times zero is not a
    // number; the gain must then be 0, not the largest amount.
    const Case cases[] = {
        {"the defaults", {{1.1, 1.0, 1.0}, 1.0}, 2, 3, (2.0 + 1.1 * 1.1) * 4.0},
        {"a huge growth, still in range", {{1e100, 1.0, 1.0}, 1.0}, 3, 0, 3.0 + 1e300},
        {"a huge growth overflowing at level 4", {{1e100, 1.0, 1.0}, 1.0}, 4, 0, Largest},
        {"the defaults past the 32-bit range at level 2000", {{1.1, 1.0, 1.0}, 1.0}, 2000, 0, 2000.0 + std::pow(1.1, 2000)},
        {"the defaults overflowing at level 8000", {{1.1, 1.0, 1.0}, 1.0}, 8000, 0, Largest},
        {"a step overflowing", {{1.0, 1e305, 0.0}, 0.0}, 10000, 0, Largest},
        {"an overflow times a zero base", {{1e200, 1.0, 0.0}, 1.0}, 2, 0, 0.0},
        {"a negative step", {{1.1, -1000.0, 1.0}, 1.0}, 1, 0, 0.0},
        {"a negative income level", {{1.1, 1.0, 1.0}, 1.0}, 0, -5, 0.0},
    };
    for (const Case& c : cases)
    {
        const double gain = Formulas::SingleRopeGain(c.terms, c.ropeLevel, c.incomeLevel);
        EXPECT_DOUBLE_EQ(gain, c.expected) << c.what;
        EXPECT_TRUE(std::isfinite(gain) && gain >= 0.0) << c.what;
    }
}

TEST(FormulasTest, SumsAndIncomesAreHeldAtTheLargestAmountAndNeverBelowZero)
{
    // Each gain is 1e308, which a double can hold, but their sum of 2e308 is beyond it.
    const Formulas::GainTerms nearTheTop{{1.0, 0.0, 1e308}, 0.0};
    const std::vector<int> twoNearTheTop{0, 0};
    EXPECT_EQ(Formulas::SumOfGains(nearTheTop, twoNearTheTop, 0), Largest) << "two finite gains overflow the sum";
    const Formulas::GainTerms defaults{{1.1, 1.0, 1.0}, 1.0};
    const std::vector<int> firstLevels{0, 0, 1};
    EXPECT_DOUBLE_EQ(Formulas::SumOfGains(defaults, firstLevels, 0), 1.0 + 1.0 + 2.1);

    struct Case
    {
        float degreesPerSecond;
        double payout;
        double expected;
    };
    // The payout falls due once per 180 degrees, so 180 degrees a second with payout 3 earn 3. At
    // 350 the largest amount would nearly double and is held, and a backward turn earns nothing
    // instead of a loss.
    const Case cases[] = {
        {180.0f, 3.0, 3.0}, {350.0f, Largest, Largest}, {3e38f, 1e300, Largest},
        {0.0f, Largest, 0.0}, {-175.0f, 10.0, 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(Formulas::IncomePerSecond(c.degreesPerSecond, c.payout), c.expected)
            << c.degreesPerSecond << " degrees a second, payout " << c.payout;
    }
}

TEST(FormulasTest, APriceThatOverflowsStaysInfiniteSoThatItCannotBePaid)
{
    EXPECT_EQ(Formulas::Price({1e200, 10.0, 10.0}, 2), Infinity) << "not held at the largest amount, which money could reach";
    // 10 * 1.01 + 10 * 1 = 20.1.
    EXPECT_DOUBLE_EQ(Formulas::Price({1.01, 10.0, 10.0}, 1), 20.1);
    // The harbour's income price (the defaults times its price factor, 30) at level 123: past
    // the 32-bit range, where it read "---", and far inside the 64-bit one.
    const double harbourIncome = Formulas::Price({2.5, 750.0 * 30.0, 100.0 * 30.0}, 123);
    EXPECT_TRUE(std::isfinite(harbourIncome)) << harbourIncome;
    // The price is about 2.65e52, while a float ends near 3.4e38.
    EXPECT_GT(harbourIncome, static_cast<double>(std::numeric_limits<float>::max()));
}
