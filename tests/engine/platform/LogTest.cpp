/*
 * Checks Log::Quoted against a table of raw and quoted texts: control characters come out escaped,
 * other UTF-8 stays readable and long text is cut.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

TEST(LogTest, QuotedTextCanNeitherForgeALineNorFloodTheLog)
{
    // Text of exactly MaxQuoted bytes is kept whole; one byte more brings the cut and the dots.
    const std::string cut(Log::MaxQuoted, 'a');
    // The nul case states its length, 8, because a string made from the bare literal would end at
    // the nul.
    const struct
    {
        std::string Text;
        std::string Quoted;
    } cases[] = {
        {"plain text", "'plain text'"},
        {"", "''"},
        {"one\n[12:00:00.000] [error] forged", "'one\\n[12:00:00.000] [error] forged'"},
        {"cr\rtab\t", "'cr\\rtab\\t'"},
        {"\x1b[2Jwiped", "'\\x1b[2Jwiped'"},
        {std::string("nul\0del\x7f", 8), "'nul\\x00del\\x7f'"},
        {"back\\slash 'quote'", "'back\\\\slash \\'quote\\''"},
        {"C1 \xc2\x9b" "31m", "'C1 \\u009b31m'"},
        {"caf\xc3\xa9 \xe2\x82\xac", "'caf\xc3\xa9 \xe2\x82\xac'"},
        {cut, "'" + cut + "'"},
        {cut + "b", "'" + cut + "...'"},
        // Never half a character: the cut moves back to the start of the euro sign.
        {std::string(Log::MaxQuoted - 1, 'a') + "\xe2\x82\xac", "'" + std::string(Log::MaxQuoted - 1, 'a') + "...'"},
        {std::string(200000, 'x'), "'" + std::string(Log::MaxQuoted, 'x') + "...'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::Quoted(c.Text), c.Quoted) << c.Text.substr(0, 40);
}
