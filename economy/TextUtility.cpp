#include "economy/TextUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Services.h"

namespace Utility
{
std::string TextUtility::MoneyToString(float money, std::string_view defaultStringfy)
{
    // No label shows "NaN" or "Infinity": an amount that is no number shows as dashes.
    if (!std::isfinite(money))
        return std::string(NoAmount);
    const NumberFormat& format = Services::Numbers();
    const char* suffix = nullptr;
    float quotient = money;
    if (money >= 1000000000.0f)
    {
        quotient = money / 1000000000.0f;
        suffix = "b";
    }
    else if (money >= 1000000.0f)
    {
        quotient = money / 1000000.0f;
        suffix = "m";
    }
    else if (money >= 1000.0f)
    {
        quotient = money / 1000.0f;
        suffix = "k";
    }
    if (suffix != nullptr)
    {
        std::string text = format.Format(quotient, "0.00");
        std::ranges::replace(text, ',', '.');
        return text + suffix;
    }
    const float fraction = std::fmod(money, 1.0f);
    return format.Format(money, fraction < 0.01f ? std::string_view("0") : defaultStringfy);
}

std::string TextUtility::Dollars(float money, std::string_view defaultStringfy)
{
    std::string text = "$";
    text += MoneyToString(money, defaultStringfy);
    return text;
}
} // namespace Utility
