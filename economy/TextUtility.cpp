#include "economy/TextUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Services.h"

namespace Utility
{
namespace
{
// The steps of the short text from 1000 up: an amount at or above Threshold shows in units
// of it, with two decimals and the suffix. Largest first.
struct ShortStep
{
    float Threshold;
    const char* Suffix;
};
constexpr ShortStep ShortSteps[] = {{1000000000.0f, "b"}, {1000000.0f, "m"}, {1000.0f, "k"}};

// The step `money` shows in, or none below 1000.
const ShortStep* ShortStepOf(double money)
{
    for (const ShortStep& step : ShortSteps)
    {
        if (money >= step.Threshold)
            return &step;
    }
    return nullptr;
}

// The value of the last digit MoneyToString shows for `money` with `pattern`.
double ShownStep(double money, std::string_view pattern)
{
    if (const ShortStep* step = ShortStepOf(money))
        return step->Threshold * 0.01;
    const std::size_t point = pattern.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : pattern.size() - point - 1;
    return decimals == 0 ? 1.0 : (decimals == 1 ? 0.1 : 0.01);
}
} // namespace

std::string TextUtility::MoneyToString(double money, std::string_view defaultStringfy)
{
    // No label shows "NaN" or "Infinity": an amount that is no number shows as dashes.
    if (!std::isfinite(money))
        return std::string(NoAmount);
    const NumberFormat& format = Services::Numbers();
    if (const ShortStep* step = ShortStepOf(money))
    {
        std::string text = format.Format(money / step->Threshold, "0.00");
        std::replace(text.begin(), text.end(), ',', '.');
        return text + step->Suffix;
    }
    const double fraction = std::fmod(money, 1.0);
    return format.Format(money, fraction < 0.01 ? std::string_view("0") : defaultStringfy);
}

std::string TextUtility::Dollars(double money, std::string_view defaultStringfy)
{
    std::string text = "$";
    text += MoneyToString(money, defaultStringfy);
    return text;
}

double TextUtility::ShownDown(double money, std::string_view defaultStringfy)
{
    if (!std::isfinite(money))
        return money;
    const double step = ShownStep(money, defaultStringfy);
    return std::floor(money / step) * step;
}

double TextUtility::ShownUp(double money, std::string_view defaultStringfy)
{
    if (!std::isfinite(money))
        return money;
    const double step = ShownStep(money, defaultStringfy);
    return std::ceil(money / step) * step;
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
