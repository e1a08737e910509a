/*
 * Compares a quick scan for nesting depth with what the JSON parser really does on the same text.
 * Parse records how deep the parser got and whether it accepted the text, and the test holds the
 * scan's verdict against both. The cases centre on what could make the two disagree: brackets in
 * strings, escapes, and text that is malformed or cut short.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"

namespace
{
struct Parsed
{
    bool Accepted = false;
    // The deepest list or object the parser opened, before it finished or gave up.
    int Deepest = 0;
};

Parsed Parse(const std::string& text)
{
    using nlohmann::json;
    Parsed result;
    // The parser reports an opening bracket with the depth outside it, 0 for the outermost, hence
    // the + 1. Returning true keeps the value; false would discard it and spoil the check for
    // acceptance.
    const json::parser_callback_t watch = [&result](int depth, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)
            result.Deepest = std::max(result.Deepest, depth + 1);
        return true;
    };
    // The last argument turns exceptions off, so a malformed text gives a discarded value and
    // Deepest still tells how far the parser got.
    result.Accepted = !json::parse(text, watch, false).is_discarded();
    return result;
}
} // namespace

TEST(JsonNestingTest, ATextIsWithinTheLimitUnlessABracketOutsideAStringGoesPastIt)
{
    // Each case against a limit of 3.
    const struct
    {
        std::string Text;
        bool Within;
        const char* Why;
    } cases[] = {
        {"1", true, "a value that is no list"},
        {"[[]]", true, "under the limit"},
        {"[[[]]]", true, "at the limit"},
        {"[[[[]]]]", false, "over the limit"},
        {R"({"a":[{}]})", true, "objects and lists count alike, at the limit"},
        {R"({"a":[{"b":[]}]})", false, "objects and lists count alike, over the limit"},
        {"[[],[],[[]],{}]", true, "siblings do not add up"},
        {"[[[]]] [[[]]]", true, "two values, each at the limit"},
        {R"(["[[[[[[", "{{{{"])", true, "brackets inside strings"},
        {R"(["\"[[[[[["])", true, "an escaped quote does not end the string"},
        {R"(["\\", [[[]]]])", false, "an escaped backslash does not escape the quote after it"},
        {R"(["\\\"", [[[]]]])", false, "a backslash, then a quote, then the end of the string"},
        {"[[[[", false, "unclosed, over the limit"},
        {"[[[", true, "unclosed, at the limit (the parser refuses it)"},
        {R"(["unclosed [[[[)", true, "a string that never ends (the parser refuses it)"},
        {"]]]] [[[[[[", true, "a closing bracket first: the parser stops there"},
        {"[]] [[[[[[", true, "a closing bracket too many: the parser stops there"},
        {std::string(20000, '[') + std::string(20000, ']'), false, "twenty thousand levels"},
    };
    for (const auto& c : cases)
    {
        // Only the first 40 characters go into the message, since one case is 40000 long.
        EXPECT_EQ(JsonNesting::IsWithin(c.Text, 3), c.Within) << c.Why << ": " << c.Text.substr(0, 40);
        // The scan is the parser's own count: a text within the limit never takes the parser
        // deeper, and one the parser accepts is refused exactly when it is deeper.
        const Parsed parsed = Parse(c.Text);
        // For a text over the limit that the parser also refuses, such as four unclosed brackets,
        // neither check below applies and only the verdict above counts.
        if (c.Within)
        {
            EXPECT_LE(parsed.Deepest, 3) << c.Why;
        }
        if (parsed.Accepted)
        {
            // With the text accepted, the verdict must match in both directions: a depth of 3 has
            // to pass and a depth of 4 has to be refused.
            EXPECT_EQ(parsed.Deepest <= 3, c.Within) << c.Why;
        }
    }
}
