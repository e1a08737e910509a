#pragma once

#include <limits>

#include "economy/Formulas.h"

// The value of the rolls on an output reel: the rolls' values added up in creation order from
// 0, exactly as a walk over every roll adds them, but paying only for the rolls still being
// wound. Rolls take parts only while they are among the newest of the reel; an older roll's
// value stays what it was (until the income level changes), so it is added once into a settled
// prefix and never walked again. Holds no engine state: the game and the line benchmark's
// bare-arithmetic hour both use it.
class RollValueSum
{
public:
    // The sum over rolls 0 .. rollCount - 1 of rollValue(i), held at the largest amount as
    // every sum of gains is. Rolls below `firstWinding` must not have changed since they were
    // below it, unless the income level has: a new `incomeLevel` values every roll afresh.
    template <class RollValue> double Total(int rollCount, int firstWinding, int incomeLevel, RollValue rollValue)
    {
        if (incomeLevel != settledIncomeLevel || settledCount > rollCount)
        {
            Reset();
            settledIncomeLevel = incomeLevel;
        }
        for (; settledCount < firstWinding; ++settledCount)
            settled += rollValue(settledCount);
        double total = settled;
        for (int i = settledCount; i < rollCount; ++i)
            total += rollValue(i);
        return Utility::Formulas::Held(total);
    }

    // Forgets every roll: after a sale.
    void Reset()
    {
        settled = 0.0;
        settledCount = 0;
        settledIncomeLevel = NoIncomeLevel;
    }

private:
    static constexpr int NoIncomeLevel = std::numeric_limits<int>::min();

    double settled = 0.0;
    int settledCount = 0;
    int settledIncomeLevel = NoIncomeLevel;
};
