/*
 * Checks the conversion between numbers and text in both directions: Shortest writes a number, and
 * ParseFloat, ParseDouble and ParseWhole read one or return nothing. The reading is strict, so a
 * text with anything before or after the number is refused as a whole.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/NumberText.h"

TEST(NumberTextTest, RealsWriteAsTheShortestTextThatReadsBackInTheirOwnWidth)
{
    const std::pair<float, const char*> cases[] = {{90.0f, "90"}, {0.15f, "0.15"}, {37.5f, "37.5"}, {-3.0f, "-3"}, {0.0f, "0"}};
    for (const auto& [value, text] : cases)
    {
        // The overload follows the type of the value: as a float, 0.15 needs only two decimals to
        // read back as the same number, while the same value widened to double needs many more, as
        // the last check shows.
        EXPECT_EQ(NumberText::Shortest(value), text);
        EXPECT_EQ(NumberText::ParseFloat(text), value) << text;
    }
    const std::pair<double, const char*> wide[] = {
        {15.0, "15"}, {0.15, "0.15"}, {25800000000.5, "25800000000.5"}, {1e300, "1e+300"}, {1.1, "1.1"}};
    for (const auto& [value, text] : wide)
    {
        EXPECT_EQ(NumberText::Shortest(value), text);
        EXPECT_EQ(NumberText::ParseDouble(text), value) << text;
    }
    EXPECT_EQ(NumberText::Shortest(static_cast<double>(0.15f)), "0.15000000596046448") << "a float widened keeps its digits";
}

TEST(NumberTextTest, OnlyPlainDecimalsReadAndOnlyFiniteValues)
{
    // A digit is needed on at least one side of the point, and an exponent needs digits of its
    // own. A value too large for the type, such as 1e999, is refused rather than read as infinity.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.5", 1.5},        {"-2", -2.0},        {".5", 0.5},          {"5.", 5.0},         {"1e3", 1000.0},
        {"2.5E-1", 0.25},    {"", std::nullopt},  {".", std::nullopt},  {"+1", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"1,5", std::nullopt}, {"1e", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NumberText::ParseDouble(text), expected) << "'" << text << "'";
    EXPECT_EQ(NumberText::ParseFloat("1e39"), std::nullopt) << "beyond a float";
    EXPECT_EQ(NumberText::ParseDouble("1e39"), 1e39);
}

TEST(NumberTextTest, WholeNumbersReadInDecimalOnlyAndWithinSixtyFourBits)
{
    // A leading zero does not mean octal: "010" is 10, not 8. The largest 64-bit value reads, and
    // one more is refused instead of wrapping round.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"42", 42},           {"-7", -7},           {"010", 10},          {"0", 0},
        {"9223372036854775807", INT64_MAX},         {"9223372036854775808", std::nullopt},
        {"+5", std::nullopt}, {"0x10", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt},
        {"", std::nullopt},   {" 1", std::nullopt},  {"1 ", std::nullopt},  {"nan", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NumberText::ParseWhole(text), expected) << "'" << text << "'";
}
