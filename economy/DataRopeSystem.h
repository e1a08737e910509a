#pragma once

#include <vector>

#include "economy/DataInputReelGroup.h"

// The saved reel layout of one rope system: the content of InputReelSave<index>.json.
struct DataRopeSystem
{
    // One group when written by the game.
    std::vector<DataInputReelGroup> InputReelGroups;
    // The run of the golden spools the layout belongs to (PREF_PRESTIGE_RUN when it was
    // written); a file without one is of run 0, as every file before the first reset was.
    int Run = 0;

    // The level of every reel, group by group in file order: all a reader needs.
    std::vector<int> ReelLevels() const
    {
        std::vector<int> levels;
        for (const DataInputReelGroup& group : InputReelGroups)
        {
            for (const DataInputReel& reel : group.InputReels)
                levels.push_back(reel.ReelLevel);
        }
        return levels;
    }
};
