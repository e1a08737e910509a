#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the remote configuration reads its text values, the same on every device whatever its
// language (invariant culture), and writes them back. Each parser returns nothing when the
// text does not parse.
class RemoteValueParser
{
public:
    // Optional surrounding white space and one leading sign, then decimal digits only; must
    // fit a signed 32-bit integer. "1.5", "1e3" and "2147483648" do not parse.
    static std::optional<int> ParseInt(std::string_view text);
    // Any number style: surrounding white space, a leading or trailing sign or parentheses
    // for a negative, thousands separators ',' in the integer part, a decimal point '.', an
    // exponent. The nearest 32-bit value; NaN, infinities and values beyond the 32-bit range
    // do not parse.
    static std::optional<float> ParseFloat(std::string_view text);
    // The same, to the nearest 64-bit value, for the values money is made of; NaN,
    // infinities and values beyond the 64-bit range do not parse (they would reach the saved
    // money).
    static std::optional<double> ParseDouble(std::string_view text);
    // "true" or "false" in any letter case, with surrounding white space.
    static std::optional<bool> ParseBool(std::string_view text);

    // The text each parser reads back as the same value: the shortest for a real ("90",
    // "0.15"), "true" or "false".
    static std::string Format(int value);
    static std::string Format(float value);
    static std::string Format(double value);
    static std::string Format(bool value);
    // A text value is its own text.
    static std::string Format(const std::string& value) { return value; }
};
