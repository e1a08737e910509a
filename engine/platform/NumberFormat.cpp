/*
 * Turns the pattern into a count of decimals, lets snprintf round and write the digits, then
 * adjusts the sign and the separator.
 */
#include "engine/platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <stdexcept>

namespace
{
constexpr int MaxDecimals = 9;

int DecimalsOf(std::string_view pattern)
{
    if (pattern.empty() || pattern[0] != '0')
        return 0;
    if (pattern.size() == 1)
        return 0;
    // The size is at least 2 here, so the subtraction cannot wrap. The limit of 9 decimals also
    // keeps Format's longest result, 309 digits with sign, point and decimals, at 320 characters,
    // within its buffer.
    if (pattern[1] != '.' || pattern.size() - 2 > MaxDecimals)
        return 0;
    const std::string_view decimals = pattern.substr(2);
    const bool zeros = std::all_of(decimals.begin(), decimals.end(), [](char c) { return c == '0'; });
    return zeros ? static_cast<int>(decimals.size()) : 0;
}
} // namespace

NumberFormat NumberFormat::FromSystemLocale()
{
    try
    {
        // Throws when the environment names a locale the system lacks. Constructing it leaves the
        // global locale alone.
        const std::locale user("");
        const char separator = std::use_facet<std::numpunct<char>>(user).decimal_point();
        return NumberFormat(std::string(1, separator));
    }
    catch (const std::runtime_error&)
    {
        return NumberFormat(".");
    }
}

std::string NumberFormat::Format(double value, std::string_view pattern) const
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    const int decimals = DecimalsOf(pattern);
    // The program never changes the C locale, so snprintf writes a point.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    // With "0.0", -0.04 is written as "-0.0" and loses its minus, while -0.06 gives "-0.1" and
    // keeps it. This precedes the separator's replacement because the test looks for a point.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}
