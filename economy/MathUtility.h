#pragma once

#include <limits>

namespace Utility
{
// The boolean encoding of the preference store (true is stored as 1, false as 0, and any
// stored integer above 0 reads as true), and the counters' one step up.
class MathUtility
{
public:
    static bool int2bool(int i) { return i > 0; }
    static int bool2int(bool i) { return i ? 1 : 0; }
    // value + 1, staying at the largest integer once there: a level or counter never wraps.
    static int Increment(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }
};
} // namespace Utility
