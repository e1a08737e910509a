#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utility
{
// The text of one money label, "$" + TextUtility::MoneyToString(amount, pattern) + a suffix,
// made again only when the amount changes: a label set every physics step or every quarter
// second costs a comparison, not a formatting. The pattern and the suffix are kept as views:
// pass string literals.
class MoneyText
{
public:
    explicit MoneyText(std::string_view pattern, std::string_view suffix = {}) : pattern(pattern), suffix(suffix) {}

    // The text for `amount`.
    const std::string& For(double amount);

private:
    std::string_view pattern;
    std::string_view suffix;
    std::optional<double> shownAmount;
    std::string text;
};
} // namespace Utility
