/*
 * Checks how amounts of money and durations become text, by running tables of inputs against
 * expected strings. MoneyToString writes amounts under 1000 by a pattern and larger ones as a
 * short form with two decimals and a suffix, while ShortForm gives only that second text, or an
 * empty one where it does not apply. ShownDown and ShownUp round an amount first and Dollars then
 * writes the result, so their test checks both the number and the text. The tests that format
 * money build a TestWorld first, which carries the decimal separator.
 */
#include <cctype>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "economy/TextUtility.h"
#include "support/TestWorld.h"

using Utility::TextUtility;

TEST(TextUtilityTest, MoneyToStringShortensLargeAmountsAndFormatsSmallOnes)
{
    struct Case
    {
        float money;
        const char* pattern;
        const char* expected;
    };
    // The suffix is chosen before rounding, so 999999 stays in thousands as 999.999 and reads
    // "1000.00k", not "1.00m". Under 1000 trailing zeros go: 12.004 with "0.00" rounds to 12.00
    // and reads "12".
    const Case cases[] = {
        {999.0f, "0", "999"},
        {1000.0f, "0", "1.00k"},
        {1500.0f, "0", "1.50k"},
        {2500000.0f, "0", "2.50m"},
        {1000000000.0f, "0", "1.00b"},
        {5000000000000.0f, "0", "5.00t"},
        {999999.0f, "0", "1000.00k"},
        {12.004f, "0.00", "12"},
        {7.5f, "0.0", "7.5"},
        {7.5f, "0", "8"},
        {0.0f, "0.0", "0"},
        {15.0f, "0", "15"},
        {-3.0f, "0.0", "-3"},
    };
    TestWorld world;
    for (const Case& c : cases)
        EXPECT_EQ(TextUtility::MoneyToString(c.money, c.pattern), c.expected) << c.money << " with " << c.pattern;
}

TEST(TextUtilityTest, BelowATrillionAnAmountReadsAsItsThirtyTwoBitMoneyAlwaysReadItPastItInDouble)
{
    TestWorld world;
    // Each amount a float holds exactly, where dividing in double would read otherwise: the
    // money of a game of 32-bit money shows the text it always showed.
    const std::pair<double, const char*> cases[] = {
        {1065.0, "1.07k"},
        {256004992.0, "256.01m"},
        {2.5e9 + 5e6, "2.50b"},
        // Past a trillion no float text was ever shown: the amount is divided in double.
        {1.065e12, "1.06t"},
    };
    // 1065 / 1000 as a float lands just above 1.065 and reads 1.07; the nearest double lies just
    // below and reads 1.06, as the same digits in trillions do.
    for (const auto& [money, expected] : cases)
        EXPECT_EQ(TextUtility::MoneyToString(money, "0"), expected) << money;
}

// Amounts are doubles here: the short form takes any amount a double holds, past what a
// float holds (3.4e38) and up to the largest double, whatever type the money has; the money
// text of a float amount is its short form (the tables above and below).
TEST(TextUtilityTest, TheShortFormGoesOnPastBillionsInStepsOfAThousandUpToTheLargestDoubleInEightCharacters)
{
    // Two-letter suffixes count on from 1e15, one per factor of 1000: 1e39 is step (39 - 15) / 3 =
    // 8 after "aa", hence "ai", and step 26 carries into the first letter. From a trillion up, an
    // amount that rounds to 1000 moves to the next suffix, as 999.996e12 does, while 999999999999
    // still reads "1000.00b".
    const std::pair<double, const char*> cases[] = {
        {999.99, "999.99"},
        {1000.0, "1.00k"},
        {999999.0, "1000.00k"},
        {2.5e6, "2.50m"},
        {999999999999.0, "1000.00b"},
        {1e12, "1.00t"},
        {5e12, "5.00t"},
        {999.994e12, "999.99t"},
        {999.996e12, "1.00aa"},
        {1e15, "1.00aa"},
        {1.23456e17, "123.46aa"},
        {1e18, "1.00ab"},
        {2.635819264e18, "2.64ab"},
        {3.4028234e38, "340.28ah"},
        {1e39, "1.00ai"},
        {1e100, "10.00bc"},
        {1e300, "1.00dr"},
        {9.99999e305, "1.00dt"},
        {std::numeric_limits<double>::max(), "179.77dt"},
    };
    const TestWorld world;
    for (const auto& [amount, expected] : cases)
    {
        // ShortForm has no text below 1000, so the first row has to go through MoneyToString.
        const std::string text = amount < 1000.0 ? TextUtility::MoneyToString(static_cast<float>(amount), "0.00")
                                                 : TextUtility::ShortForm(amount);
        EXPECT_EQ(text, expected) << amount;
        EXPECT_LE(text.size(), 8u) << amount << " reads in at most eight characters, nine with the \"$\"";
    }
}

TEST(TextUtilityTest, EveryThousandfoldStepFrom1000UpHasASuffixOfItsOwnAndNoTextIsLongerThanEight)
{
    const TestWorld world;
    std::set<std::string> suffixes;
    std::string previous;
    for (int exponent = 3; exponent <= 306; exponent += 3)
    {
        // Parsing the power gives the double nearest to it; multiplying up by 1000 would gather
        // rounding errors.
        const double unit = std::stod("1e" + std::to_string(exponent));
        const std::string one = TextUtility::ShortForm(unit);
        // An assertion that stops the test, because substr(4) below throws on a text shorter than
        // four characters.
        ASSERT_EQ(one.substr(0, 4), "1.00") << "1e" << exponent << " reads " << one;
        const std::string suffix = one.substr(4);
        EXPECT_TRUE(suffixes.insert(suffix).second) << "1e" << exponent << ": " << suffix << " names one step";
        EXPECT_GT(suffix, previous) << "1e" << exponent << ": the suffixes follow each other";
        EXPECT_TRUE(suffix.size() == 1 || (suffix.size() == 2 && std::islower(suffix[0]) && std::islower(suffix[1])))
            << suffix << " is one letter or two";
        // Up to the next step, in eleven amounts, and just below it.
        for (const double share : {1.0, 1.5, 9.99, 12.345, 99.9, 123.45, 500.0, 999.0, 999.99, 999.995, 999.9999})
        {
            // At 1e306 the shares from 500 up overflow to infinity, whose short form is empty and
            // so passes the length check as well.
            const std::string text = TextUtility::ShortForm(unit * share);
            EXPECT_LE(text.size(), 8u) << "1e" << exponent << " x " << share << " reads " << text;
        }
        // k, m, b and t are not in alphabetical order, so a single letter resets the comparison;
        // the order is checked from "ab" on.
        previous = suffix.size() == 1 ? "" : suffix;
    }
    EXPECT_EQ(suffixes.size(), 102u);
    EXPECT_EQ(TextUtility::ShortForm(999.0), "") << "below 1000 the pattern decides";
    EXPECT_EQ(TextUtility::ShortForm(std::numeric_limits<double>::infinity()), "");
}

TEST(TextUtilityTest, ShortFormsReadWithAPointEvenWhereTheDeviceUsesAComma)
{
    TestWorld world{NumberFormat(",")};
    EXPECT_EQ(TextUtility::MoneyToString(1500.0f, "0"), "1.50k");
    // The comma here proves that the separator is in force, so the points in the short forms are
    // not just the default.
    EXPECT_EQ(TextUtility::MoneyToString(7.5f, "0.0"), "7,5");
    EXPECT_EQ(TextUtility::ShortForm(1.5e300), "1.50dr");
}

TEST(TextUtilityTest, DurationsReadInHoursAndMinutesWithTheEmptyUnitsLeftOut)
{
    // Seconds show only under a minute and are otherwise cut, not rounded: 299 is 4 min 59 s and
    // reads "4 min". Hours do not turn into days, and a negative duration reads as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, "0 s"},      {0, "0 s"},       {59, "59 s"},          {60, "1 min"},
        {299, "4 min"},   {3600, "1 h"},    {7980, "2 h 13 min"},  {14400, "4 h"},
        {14459, "4 h"},   {90061, "25 h 1 min"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(TextUtility::Duration(seconds), expected) << seconds;
}

TEST(TextUtilityTest, TheMoneyShownRoundedDownAndAPriceShownRoundedUpNeverShowAnUnpayablePriceAsPayable)
{
    const TestWorld world;
    struct Case
    {
        double money;
        double price;
        const char* shownMoney;
        const char* shownPrice;
    };
    // Money is cut and prices are raised at the last digit shown: 1239.9 reads 1.23k, while 1231
    // reads 1.24k. Raising may cross a unit, as 999995 goes from 999.995k to 1.00m.
    const Case cases[] = {
        {29.90f, 30.20f, "$29", "$31"},
        {30.0f, 30.0f, "$30", "$30"},
        {999.7f, 999.2f, "$999", "$1.00k"},
        {1234.5f, 1230.0f, "$1.23k", "$1.23k"},
        {1239.9f, 1231.0f, "$1.23k", "$1.24k"},
        {999999.0f, 999995.0f, "$999.99k", "$1.00m"},
        {1234567.0f, 1234567.0f, "$1.23m", "$1.24m"},
        {2.5e9f, 2.49e9f, "$2.50b", "$2.49b"},
        {2.501e12f, 2.491e12f, "$2.50t", "$2.50t"},
        {999.999e12f, 999.991e12f, "$999.99t", "$1.00aa"},
        {1.2349e15f, 1.2341e15f, "$1.23aa", "$1.24aa"},
        {7.77e21f, 7.77e21f, "$7.77ac", "$7.78ac"},
        {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), "$340.28ah", "$340.29ah"},
        // A price that rounded up would pass the largest amount shows as it is.
        {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), "$179.76dt", "$179.77dt"},
    };
    for (const Case& c : cases)
    {
        const double money = TextUtility::ShownDown(c.money, "0");
        const double price = TextUtility::ShownUp(c.price, "0");
        EXPECT_EQ(TextUtility::Dollars(money, "0"), c.shownMoney) << c.money;
        EXPECT_EQ(TextUtility::Dollars(price, "0"), c.shownPrice) << c.price;
        EXPECT_LE(money, c.money);
        EXPECT_GE(price, c.price);
        // The promise runs one way only. Equal amounts of 1234567 show as $1.23m against $1.24m,
        // so a payable price may look too high, but never the reverse.
        if (price <= money)
        {
            EXPECT_LE(c.price, c.money) << "a price that reads no more than the money can be paid";
        }
    }
    // The pattern sets the step of the rounding below 1000: one decimal takes 7.25 up to 7.3.
    EXPECT_EQ(TextUtility::Dollars(TextUtility::ShownUp(7.25f, "0.0"), "0.0"), "$7.3");
    EXPECT_EQ(TextUtility::MoneyToString(TextUtility::ShownDown(std::numeric_limits<float>::infinity(), "0"), "0"),
              TextUtility::NoAmount);
}
