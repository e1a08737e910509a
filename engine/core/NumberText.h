#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text and back for files, remote values and scripts: the same on every device,
// whatever its language (the decimal point is always '.'). With a C++ library that lacks
// the floating-point std::to_chars and std::from_chars (the browser build's), the C library
// serves instead, in its "C" locale, with the same results but for the form of a few
// exponents.
class NumberText
{
public:
    // The shortest text that reads back as the same float or double: 90 -> "90", 0.15f ->
    // "0.15", 1e300 -> "1e+300".
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    // The whole of `text` as a number written [-]digits[.digits][(e|E)[+|-]digits] (a point
    // with digits on at least one side); nothing when any of it is not, or the value is not
    // finite in the type.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // The whole of `text` as a whole number written [-]digits, in decimal ("010" is ten; no
    // "+", "0x" or exponent); nothing when any of it is not, or it does not fit 64 bits.
    static std::optional<std::int64_t> ParseWhole(std::string_view text);
};
