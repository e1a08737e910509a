#include "economy/MoneyText.h"

#include "economy/TextUtility.h"

namespace Utility
{
const std::string& MoneyText::For(double amount)
{
    // Compared as numbers: equal amounts give equal texts (and a NaN is never equal, so it is
    // formatted each time, as "NaN").
    if (shownAmount != amount)
    {
        text = TextUtility::Dollars(amount, pattern);
        text += suffix;
        shownAmount = amount;
    }
    return text;
}
} // namespace Utility
