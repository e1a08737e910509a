#include "economy/Formulas.h"

#include <cmath>

namespace Utility
{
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
    return Price(terms.Equation, rpLevel) * (terms.IncomeMultiplier * static_cast<float>(incLevel) + 1.0f);
}

float Formulas::SumOfGains(const GainTerms& terms, std::span<const int> ropeLevels, int incLevel)
{
    float sum = 0.0f;
    for (const int level : ropeLevels)
        sum += SingleRopeGain(terms, level, incLevel);
    return sum;
}

float Formulas::IncomePerSecond(float degreesPerSecond, float payout)
{
    return (1.0f / (360.0f / degreesPerSecond)) * 2.0f * payout;
}
} // namespace Utility
