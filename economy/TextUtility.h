#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Utility
{
// The short texts the interface shows: an amount of money (without the "$") and a span of
// time. Below a trillion an amount's text is worked out as a float, as the 32-bit money of old
// had it, so every such text reads as it always did; past it, and for rounding to the shown
// digits, in double.
class TextUtility
{
public:
    static constexpr std::string_view NoAmount = "---";

    // From 1000 up: ShortForm. Below 1000: a whole number when the fractional part is under
    // 0.01, otherwise formatted with `defaultStringfy` ("0", "0.0" or "0.00") in the device's
    // number format (7.5 with "0.0" -> "7.5", or "7,5"). An amount that is not a finite
    // number gives NoAmount.
    static std::string MoneyToString(double money, std::string_view defaultStringfy);
    // The short form of a finite amount from 1000 up, whatever a double holds: the amount in
    // steps of a thousand with two decimals, always a point, and the step's suffix: thousands
    // "k", millions "m", billions "b", trillions "t" (1500 -> "1.50k"), then from 1e15 two
    // letters, "aa", "ab", ... "az", "ba", ... up to "dt" (1e306); the largest double reads
    // "179.77dt". At most eight characters: from "t" up, an amount that would read 1000.00
    // reads 1.00 of the next step ("1000.00k" and "1000.00b" stay, as they always read).
    // Below 1000, an empty text.
    static std::string ShortForm(double amount);
    // The label form: "$" and the short text.
    static std::string Dollars(double money, std::string_view defaultStringfy);
    // `money` rounded down, or up, to the last digit its short text shows with that pattern
    // (a hundredth of its step from 1000 up, ten dollars in thousands; a cent with "0.00"
    // below). MoneyToString rounds to the nearest, so a header at 29.90 and a price of 30.20
    // would both read "$30": the header shows the money rounded down and a price is shown
    // rounded up, so that a price that reads no more than the money can be paid. An amount
    // whose rounding up would pass the largest finite one is given back as it is.
    static double ShownDown(double money, std::string_view defaultStringfy);
    static double ShownUp(double money, std::string_view defaultStringfy);
    // Hours and whole minutes, the units left out where they are 0: "2 h 13 min", "4 h",
    // "45 min"; under a minute, the seconds ("30 s"). A negative span reads as "0 s".
    static std::string Duration(std::int64_t seconds);
};
} // namespace Utility
