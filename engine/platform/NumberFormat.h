#pragma once

#include <string>
#include <string_view>

// Number formatting with the patterns "0", "0.0" and "0.00": at least one integer digit,
// exactly as many decimals as the pattern has zeros after its point, no group separators,
// in the device's number format (its decimal separator). The value is rounded correctly from
// its exact binary value; a result that rounds to zero never shows a minus sign.
class NumberFormat
{
public:
    explicit NumberFormat(std::string decimalSeparator = ".") : decimalSeparator(std::move(decimalSeparator)) {}

    // The separator of the user's locale (LC_NUMERIC, LANG), "." when it names none.
    static NumberFormat FromSystemLocale();

    // A pattern not of the form "0", "0.0", "0.00", ... formats as "0".
    std::string Format(double value, std::string_view pattern) const;
    const std::string& DecimalSeparator() const { return decimalSeparator; }

private:
    std::string decimalSeparator;
};
