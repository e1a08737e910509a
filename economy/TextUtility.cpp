#include "economy/TextUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/platform/Services.h"

namespace Utility
{
namespace
{
// The steps of the short form, smallest first: an amount at or above a step's unit shows in
// units of it, with two decimals and the step's suffix.
struct ShortStep
{
    double Unit = 0.0;
    char Suffix[3] = {};
};
// k, m, b and t, then the letter pairs aa (1e15) to dt (1e306), the last unit a double holds.
constexpr const char* NamedSuffixes[] = {"k", "m", "b", "t"};
constexpr int NamedSteps = 4;
constexpr int StepCount = NamedSteps + 98;
// From trillions up, an amount that would read 1000.00 reads 1.00 of the next step, which
// keeps a letter pair's text within eight characters; the steps below keep the "1000.00k"
// and "1000.00b" they always showed.
constexpr int FirstStepUp = 3;
// Below it, texts are those of the 32-bit money of old: every step up to billions.
constexpr double FloatTextBelow = 1e12;

const std::array<ShortStep, StepCount>& ShortSteps()
{
    static const std::array<ShortStep, StepCount> steps = []
    {
        std::array<ShortStep, StepCount> table{};
        for (int i = 0; i < StepCount; ++i)
        {
            ShortStep& step = table[static_cast<std::size_t>(i)];
            // Read from its decimal text: the double nearest the power of ten.
            step.Unit = std::strtod(("1e" + std::to_string(3 * (i + 1))).c_str(), nullptr);
            if (i < NamedSteps)
            {
                std::strcpy(step.Suffix, NamedSuffixes[i]);
                continue;
            }
            step.Suffix[0] = static_cast<char>('a' + (i - NamedSteps) / 26);
            step.Suffix[1] = static_cast<char>('a' + (i - NamedSteps) % 26);
        }
        return table;
    }();
    return steps;
}

// The step `amount` shows in, or -1 below 1000 (and for NaN).
int ShortStepOf(double amount)
{
    const std::array<ShortStep, StepCount>& steps = ShortSteps();
    if (!(amount >= steps[0].Unit))
        return -1;
    int step = 0;
    while (step + 1 < StepCount && amount >= steps[static_cast<std::size_t>(step) + 1].Unit)
        ++step;
    return step;
}

// The quotient's two decimals, always with a point.
std::string TwoDecimals(double quotient)
{
    std::string text = Services::Numbers().Format(quotient, "0.00");
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// The short form of `amount`, its quotients worked out in the amount's own type: a float's
// in float, as the money text always was, a double's in double.
template <class Amount> std::string ShortFormOf(Amount amount)
{
    int step = std::isfinite(amount) ? ShortStepOf(amount) : -1;
    if (step < 0)
        return {};
    const std::array<ShortStep, StepCount>& steps = ShortSteps();
    const auto inUnitsOf = [&](int at) {
        return amount / static_cast<Amount>(steps[static_cast<std::size_t>(at)].Unit);
    };
    std::string text = TwoDecimals(inUnitsOf(step));
    if (step >= FirstStepUp && step + 1 < StepCount && text == "1000.00")
        text = TwoDecimals(inUnitsOf(++step));
    text += steps[static_cast<std::size_t>(step)].Suffix;
    return text;
}

// The value of the last digit MoneyToString shows for `money` with `pattern`.
double ShownStep(double money, std::string_view pattern)
{
    if (const int step = ShortStepOf(money); step >= 0)
        return ShortSteps()[static_cast<std::size_t>(step)].Unit / 100.0;
    const std::size_t point = pattern.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : pattern.size() - point - 1;
    return decimals == 0 ? 1.0 : (decimals == 1 ? 0.1 : 0.01);
}

// `money` rounded down or up to the last digit shown; `largest` is the largest amount the
// caller's type holds.
double Shown(double money, std::string_view pattern, bool up, double largest)
{
    if (!std::isfinite(money))
        return money;
    const double step = ShownStep(money, pattern);
    // The quotient is rounded before it is cut, so an amount a hair above a digit could come
    // back a hair above itself: it is held to its own side.
    if (up)
    {
        const double shown = std::ceil(money / step) * step;
        return shown > largest ? money : std::max(shown, money);
    }
    return std::min(std::floor(money / step) * step, money);
}

// The money text of a finite `amount`, worked out in the amount's own type.
template <class Amount> std::string MoneyTextOf(Amount amount, std::string_view defaultStringfy)
{
    if (std::string text = ShortFormOf(amount); !text.empty())
        return text;
    const Amount fraction = std::fmod(amount, Amount{1});
    return Services::Numbers().Format(amount, fraction < Amount{0.01} ? std::string_view("0") : defaultStringfy);
}
} // namespace

std::string TextUtility::MoneyToString(double money, std::string_view defaultStringfy)
{
    // No label shows "NaN" or "Infinity": an amount that is no number shows as dashes.
    if (!std::isfinite(money))
        return std::string(NoAmount);
    // Below a trillion, where the 32-bit money of old had its texts, an amount reads as that
    // money read it: as a float, divided and compared in floats, so that no text a player
    // has seen changes (1065 reads "1.07k", as its float always did). Past it, in double.
    if (std::abs(money) < FloatTextBelow)
        return MoneyTextOf(static_cast<float>(money), defaultStringfy);
    return MoneyTextOf(money, defaultStringfy);
}

std::string TextUtility::ShortForm(double amount)
{
    return ShortFormOf(amount);
}

std::string TextUtility::Dollars(double money, std::string_view defaultStringfy)
{
    std::string text = "$";
    text += MoneyToString(money, defaultStringfy);
    return text;
}

double TextUtility::ShownDown(double money, std::string_view defaultStringfy)
{
    // Back in the amount's own type, whose largest value bounds the rounding.
    return static_cast<decltype(money)>(
        Shown(money, defaultStringfy, false, std::numeric_limits<decltype(money)>::max()));
}

double TextUtility::ShownUp(double money, std::string_view defaultStringfy)
{
    return static_cast<decltype(money)>(
        Shown(money, defaultStringfy, true, std::numeric_limits<decltype(money)>::max()));
}

std::string TextUtility::Duration(std::int64_t seconds)
{
    if (seconds < 60)
        return std::to_string(std::max<std::int64_t>(seconds, 0)).append(" s");
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    std::string text;
    if (hours > 0)
        text.append(std::to_string(hours)).append(" h");
    if (minutes > 0)
        text.append(hours > 0 ? " " : "").append(std::to_string(minutes)).append(" min");
    return text;
}
} // namespace Utility
