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
