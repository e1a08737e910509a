#pragma once

#include <limits>
#include <span>

namespace Utility
{
// The game's arithmetic, free of the engine and of any state: the one pricing equation and
// the gains built on it. GameConfigManager evaluates it with its tuning values; the line
// benchmark's bare-arithmetic hour calls the same functions, so the two cannot drift apart.
// Every amount is 64-bit floating point, summed in the order given: a wallet of trillions
// still counts a payout's cents.
class Formulas
{
public:
    // The most a gain, a sum of gains or an income comes to. Whatever the tuning and the
    // level, each is a finite amount of 0 or more, so no payout is negative, infinite or NaN:
    // a result that overflows is held here, and one that is negative or no number (an
    // overflow times a zero) is 0. A price is not held: one that overflowed cannot be paid.
    static constexpr double MaxAmount = std::numeric_limits<double>::max();

    // One use of the equation: growth factor per level, linear step per level, base value.
    struct EquationTerms
    {
        double Exponential = 0.0;
        double Incremental = 0.0;
        double Base = 0.0;
    };
    // A gain: its equation, and the extra multiplier it takes per income level.
    struct GainTerms
    {
        EquationTerms Equation;
        double IncomeMultiplier = 0.0;
    };

    // level * inc + exp ^ level * baseVal, the power taken in double precision.
    static double OneEquationToRuleThemAll(double level, double exp, double inc, double baseVal);
    // The price at an upgrade level.
    static double Price(const EquationTerms& terms, int level);
    // What one rope of `rpLevel` earns at income level `incLevel`.
    static double SingleRopeGain(const GainTerms& terms, int rpLevel, int incLevel);
    // The single-rope gains of `ropeLevels`, added up in their order from 0: a payout of the
    // money point, or the value of a roll part's strands.
    static double SumOfGains(const GainTerms& terms, std::span<const int> ropeLevels, int incLevel);
    // What a ring turning at `degreesPerSecond` earns per second: two payouts per turn.
    static double IncomePerSecond(float degreesPerSecond, double payout);
    // `amount` within 0 .. MaxAmount; NaN is 0.
    static double Held(double amount);
};
} // namespace Utility
