/*
 * Computes prices, gains and income from their arguments alone. Gains run through Price, then the
 * income multiplier, then Held, and sums are held once more because finite gains can still
 * overflow together.
 */
#include "economy/Formulas.h"

#include <algorithm>
#include <cmath>

namespace Utility
{
namespace
{
// `amount` within 0 .. MaxAmount; NaN is 0.
float Held(float amount)
{
    return amount > 0.0f ? std::min(amount, Formulas::MaxAmount) : 0.0f;
}
} // namespace

float Formulas::OneEquationToRuleThemAll(float level, float exp, float inc, float baseVal)
{
    return level * inc + std::pow(exp, level) * baseVal;
}

float Formulas::Price(const EquationTerms& terms, int level)
{
    return OneEquationToRuleThemAll(static_cast<float>(level), terms.Exponential, terms.Incremental, terms.Base);
}

float Formulas::SingleRopeGain(const GainTerms& terms, int rpLevel, int incLevel)
{
    return Held(Price(terms.Equation, rpLevel) * (terms.IncomeMultiplier * static_cast<float>(incLevel) + 1.0f));
}

float Formulas::SumOfGains(const GainTerms& terms, std::span<const int> ropeLevels, int incLevel)
{
    float sum = 0.0f;
    for (const int level : ropeLevels)
        sum += SingleRopeGain(terms, level, incLevel);
    return Held(sum);
}

float Formulas::IncomePerSecond(float degreesPerSecond, float payout)
{
    // At 180 degrees per second a turn takes 2 s, so a payout of 10 earns 0.5 * 2 * 10 = 10 per
    // second. A ring at 0 divides to infinity, whose inverse gives 0.
    return Held((1.0f / (360.0f / degreesPerSecond)) * 2.0f * payout);
}
} // namespace Utility
