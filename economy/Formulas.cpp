/*
 * Evaluates the pricing equation and builds gains, sums and income on it, bounding every result
 * but the price.
 */
#include "economy/Formulas.h"

#include <algorithm>
#include <cmath>

namespace Utility
{
double Formulas::Held(double amount)
{
    // NaN fails the comparison and gives 0.
    return amount > 0.0 ? std::min(amount, MaxAmount) : 0.0;
}

double Formulas::OneEquationToRuleThemAll(double level, double exp, double inc, double baseVal)
{
    return level * inc + std::pow(exp, level) * baseVal;
}

double Formulas::Price(const EquationTerms& terms, int level)
{
    return OneEquationToRuleThemAll(level, terms.Exponential, terms.Incremental, terms.Base);
}

double Formulas::SingleRopeGain(const GainTerms& terms, int rpLevel, int incLevel)
{
    return Held(Price(terms.Equation, rpLevel) * (terms.IncomeMultiplier * incLevel + 1.0));
}

double Formulas::SumOfGains(const GainTerms& terms, std::span<const int> ropeLevels, int incLevel)
{
    double sum = 0.0;
    for (const int level : ropeLevels)
        sum += SingleRopeGain(terms, level, incLevel);
    // Held again, since bounded gains can still add up to infinity.
    return Held(sum);
}

double Formulas::IncomePerSecond(float degreesPerSecond, double payout)
{
    // At 175 degrees a turn takes about 2.06 s, so income is about 0.97 payouts; speed 0 gives 0.
    return Held((1.0 / (360.0 / degreesPerSecond)) * 2.0 * payout);
}
} // namespace Utility
