/*
 * Turns numbers into text and back through one template per direction, shared by float and double.
 * Parsing first checks the spelling with IsDecimal, then converts, then refuses a value that is
 * not finite. Where the library lacks floating-point charconv, the C functions do the converting;
 * whole numbers use std::from_chars in either case.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether `text` is written as the parsers accept it.
bool IsDecimal(std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
    {
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "-" and "."
    // fail.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponent = i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
        {
        }
        // An exponent mark needs a digit after it: "1e" and "1e+" are refused.
        if (i == exponent)
            return false;
    }
    return i == text.size();
}

template <class Value> std::optional<Value> Parse(std::string_view text)
{
    // The converters alone would also take spellings such as "inf" and "nan", so the check must
    // come first.
    if (!IsDecimal(text))
        return std::nullopt;
    Value value{};
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
#else
    // strtof and strtod read up to a terminating zero, which a string_view need not have.
    const std::string terminated(text);
    if constexpr (std::is_same_v<Value, float>)
        value = std::strtof(terminated.c_str(), nullptr);
    else
        value = std::strtod(terminated.c_str(), nullptr);
#endif
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// The shortest text that reads back as `value`.
template <class Value> std::string ShortestOf(Value value)
{
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the length comes from the returned pointer.
    return std::string(buffer, result.ptr);
#else
    // The fewest significant digits that read back as the same value (max_digits10 always
    // do), then, as std::to_chars does, the shorter of the fixed and the scientific form,
    // fixed on a tie. The buffer holds the fixed form of the largest double, 309 digits.
    char buffer[400];
    const double wide = static_cast<double>(value);
    const auto readsBack = [&] {
        if constexpr (std::is_same_v<Value, float>)
            return std::strtof(buffer, nullptr) == value;
        else
            return std::strtod(buffer, nullptr) == value;
    };
    int digits = 1;
    for (; digits < std::numeric_limits<Value>::max_digits10; ++digits)
    {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, wide);
        if (readsBack())
            break;
    }
    // When no shorter try read back, the buffer still holds the last failed one, so it is written
    // again with the final digit count.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, wide);
    std::string scientific = buffer;
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    // Decimals needed to keep every significant digit: 0.15f gives "1.5e-01", so 2 - 1 + 1 = 2 and
    // "0.15"; 90 gives "9e+01", where -1 is raised to 0.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, digits - 1 - exponent), wide);
    const std::string fixed = buffer;
    return fixed.size() <= scientific.size() ? fixed : scientific;
#endif
}
} // namespace

std::string NumberText::Shortest(float value)
{
    return ShortestOf(value);
}

std::string NumberText::Shortest(double value)
{
    return ShortestOf(value);
}

std::optional<float> NumberText::ParseFloat(std::string_view text)
{
    return Parse<float>(text);
}

std::optional<double> NumberText::ParseDouble(std::string_view text)
{
    return Parse<double>(text);
}

std::optional<std::int64_t> NumberText::ParseWhole(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Conversion stops at the first character that does not fit, so "12a" is caught by the end
    // pointer and overflow by the error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
