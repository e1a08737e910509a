/*
 * Checks NumberFormat with a table of values, patterns and separators.
 */
#include <gtest/gtest.h>

#include "engine/platform/NumberFormat.h"

TEST(NumberFormatTest, PatternsGiveTheirDecimalsInTheDevicesSeparator)
{
    struct Case
    {
        double value;
        const char* pattern;
        const char* separator;
        const char* expected;
    };
    // -2.25 lies exactly between two results and goes to the even digit, -2.2. A value that rounds
    // to zero loses its minus sign, and an unknown pattern gives no decimals.
    const Case cases[] = {
        {7.5, "0.0", ".", "7.5"},      {7.5, "0.0", ",", "7,5"},       {12.345, "0.00", ".", "12.35"},
        {0.25, "0", ".", "0"},         {999.0, "0", ".", "999"},       {1.5, "0.00", ",", "1,50"},
        {-0.001, "0", ".", "0"},       {-2.25, "0.0", ".", "-2.2"},    {1234567.0, "0", ".", "1234567"},
        {3.0, "not a pattern", ".", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat(c.separator).Format(c.value, c.pattern), c.expected)
            << c.value << " with " << c.pattern;
}
