#include <limits>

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
    const Case cases[] = {
        {999.0f, "0", "999"},
        {1000.0f, "0", "1.00k"},
        {1500.0f, "0", "1.50k"},
        {2500000.0f, "0", "2.50m"},
        {1000000000.0f, "0", "1.00b"},
        {5000000000000.0f, "0", "5000.00b"},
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

TEST(TextUtilityTest, ShortFormsReadWithAPointEvenWhereTheDeviceUsesAComma)
{
    TestWorld world{NumberFormat(",")};
    EXPECT_EQ(TextUtility::MoneyToString(1500.0f, "0"), "1.50k");
    EXPECT_EQ(TextUtility::MoneyToString(7.5f, "0.0"), "7,5");
}

TEST(TextUtilityTest, DurationsReadInHoursAndMinutesWithTheEmptyUnitsLeftOut)
{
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
        float money;
        float price;
        const char* shownMoney;
        const char* shownPrice;
    };
    const Case cases[] = {
        {29.90f, 30.20f, "$29", "$31"},
        {30.0f, 30.0f, "$30", "$30"},
        {999.7f, 999.2f, "$999", "$1.00k"},
        {1234.5f, 1230.0f, "$1.23k", "$1.23k"},
        {1239.9f, 1231.0f, "$1.23k", "$1.24k"},
        {999999.0f, 999995.0f, "$999.99k", "$1.00m"},
        {1234567.0f, 1234567.0f, "$1.23m", "$1.24m"},
        {2.5e9f, 2.49e9f, "$2.50b", "$2.49b"},
    };
    for (const Case& c : cases)
    {
        const double money = TextUtility::ShownDown(c.money, "0");
        const double price = TextUtility::ShownUp(c.price, "0");
        EXPECT_EQ(TextUtility::Dollars(money, "0"), c.shownMoney) << c.money;
        EXPECT_EQ(TextUtility::Dollars(price, "0"), c.shownPrice) << c.price;
        EXPECT_LE(money, c.money);
        EXPECT_GE(price, c.price);
        if (price <= money)
        {
            EXPECT_LE(c.price, c.money) << "a price that reads no more than the money can be paid";
        }
    }
    EXPECT_EQ(TextUtility::Dollars(TextUtility::ShownUp(7.25f, "0.0"), "0.0"), "$7.3");
    EXPECT_EQ(TextUtility::MoneyToString(TextUtility::ShownDown(std::numeric_limits<float>::infinity(), "0"), "0"),
              TextUtility::NoAmount);
}
