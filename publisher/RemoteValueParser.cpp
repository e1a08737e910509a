/*
 * Turns configuration text into typed values and back without consulting the locale for digits,
 * separators or white space. Reals go through PlainNumber, which strips the sign and the group
 * separators and checks the whole text; NumberText then reads the plain decimal that is left, and
 * ParseReal puts the sign back. Integers follow their own, stricter path in ParseInt. Failure is
 * reported as an empty optional, so callers choose the fallback.
 */
#include "publisher/RemoteValueParser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/core/NumberText.h"

namespace
{
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view White = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(White);
    // Text made only of white space becomes empty, and the number parsers refuse that.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(White);
    return text.substr(first, last - first + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // The cast matters because std::tolower is undefined for a negative char, which bytes
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Takes a sign from the front or the back, or parentheses around the whole: the rest is the
// unsigned number. Returns false for two signs.
bool SplitSign(std::string_view& text, bool& negative)
{
    // Parentheses count as a sign, so "(5)" gives -5, while "(-5)" and "-5-" count two and are
    // refused.
    int signs = 0;
    negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    {
        text = Trim(text.substr(1, text.size() - 2));
        negative = true;
        ++signs;
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = negative != (text.front() == '-');
        text = Trim(text.substr(1));
        ++signs;
    }
    if (!text.empty() && (text.back() == '+' || text.back() == '-'))
    {
        negative = negative != (text.back() == '-');
        text = Trim(text.substr(0, text.size() - 1));
        ++signs;
    }
    return signs <= 1;
}

// A real in any number style as the plain decimal NumberText reads (its sign apart, in
// `negative`): integer digits with their group separators dropped, fraction, exponent.
// Nothing when the text is no such number.
std::optional<std::string> PlainNumber(std::string_view text, bool& negative)
{
    text = Trim(text);
    if (!SplitSign(text, negative) || text.empty())
        return std::nullopt;

    std::string plain;
    std::size_t i = 0;
    bool anyDigit = false;
    // A comma is accepted only after a digit, and group sizes are not checked: "1,234.5" becomes
    // "1234.5", "1,2" becomes "12", and ",5" is refused.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && anyDigit)); ++i)
    {
        if (text[i] != ',')
        {
            plain += text[i];
            anyDigit = true;
        }
    }
    if (i < text.size() && text[i] == '.')
    {
        plain += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i)
        {
            plain += text[i];
            anyDigit = true;
        }
    }
    // One digit on either side of the point is enough; a lone "." stops here.
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        // Remembers where the exponent's digits begin, so that "1e" and "1e+" are refused.
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            plain += text[i];
        if (i == exponentStart)
            return std::nullopt;
    }
    // Leftover characters, as in "12abc" or "1.2.3", make the whole text invalid.
    if (i != text.size())
        return std::nullopt;
    return plain;
}

// A real in any number style, read in the precision `parse` reads the plain decimal in.
template <class Real>
std::optional<Real> ParseReal(std::string_view text, std::optional<Real> (*parse)(std::string_view))
{
    bool negative = false;
    const std::optional<std::string> plain = PlainNumber(text, negative);
    const std::optional<Real> value = plain ? parse(*plain) : std::nullopt;
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}
} // namespace

std::optional<int> RemoteValueParser::ParseInt(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // White space after the sign is not trimmed here, so "- 5" is no integer although ParseFloat
    // accepts it.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char digit : text)
    {
        // Checking after every digit keeps the 64-bit sum from overflowing, however long the text
        // is. The bound is one above the largest int so that "-2147483648" gets through.
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > std::int64_t{2147483648})
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Refuses the one magnitude that fits only with a minus: "2147483648" passes the loop and
    // stops here.
    if (value > std::int64_t{2147483647})
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> RemoteValueParser::ParseFloat(std::string_view text)
{
    return ParseReal(text, &NumberText::ParseFloat);
}

std::optional<double> RemoteValueParser::ParseDouble(std::string_view text)
{
    return ParseReal(text, &NumberText::ParseDouble);
}

std::optional<bool> RemoteValueParser::ParseBool(std::string_view text)
{
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::string RemoteValueParser::Format(int value)
{
    return std::to_string(value);
}

std::string RemoteValueParser::Format(float value)
{
    return NumberText::Shortest(value);
}

std::string RemoteValueParser::Format(double value)
{
    return NumberText::Shortest(value);
}

std::string RemoteValueParser::Format(bool value)
{
    return value ? "true" : "false";
}
