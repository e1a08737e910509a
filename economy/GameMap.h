#pragma once

#include <string>
#include <vector>

#include "economy/RopeReelMaterial.h"

// One map of the game as the scene sets it up: its short name and the materials its rope
// levels are drawn with (empty for map 0, which draws with the configuration's own table).
struct GameMap
{
    // Upper case, a word or two: the map panel shows it.
    std::string Name;
    std::vector<RopeReelMaterial> RopeReelMaterials;
};
