#pragma once

#include <memory>
#include <string>

#include "engine/core/Gradient.h"
#include "engine/core/Material.h"
#include "engine/ui/Sprite.h"

// The look of one rope level.
struct RopeReelMaterial
{
    // Designer's note; never read by the game.
    std::string Description;
    // Material of the reels, rope and roll parts of this level; also the key back to the
    // level (GameConfigManager::MaterialToRopeLevel compares it by identity).
    std::shared_ptr<Material> RopeMaterial;
    // Icon of the level in the interface.
    std::shared_ptr<const Sprite> MaterialSprite;
    // Colours of the particles of a merge into this level and of each knitted point.
    Gradient MergeColor;
};
