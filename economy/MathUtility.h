#pragma once

namespace Utility
{
// The boolean encoding of the preference store: true is stored as 1, false as 0, and any
// stored integer above 0 reads as true.
class MathUtility
{
public:
    static bool int2bool(int i) { return i > 0; }
    static int bool2int(bool i) { return i ? 1 : 0; }
};
} // namespace Utility
