#pragma once

#include <vector>

#include "economy/DataInputReel.h"

// One input reel group of a saved layout.
struct DataInputReelGroup
{
    // The group's index within its rope system (always 0). Written, not read.
    int Index = 0;
    // In the group's reel order.
    std::vector<DataInputReel> InputReels;
};
