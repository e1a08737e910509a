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
