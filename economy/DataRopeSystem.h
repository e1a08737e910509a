#pragma once

#include <vector>

#include "economy/DataInputReelGroup.h"

// The saved reel layout of one rope system: the content of InputReelSave<index>.json.
struct DataRopeSystem
{
    // One group when written by the game.
    std::vector<DataInputReelGroup> InputReelGroups;
};
