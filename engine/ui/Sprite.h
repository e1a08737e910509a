#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"

// An image that widgets show. Sprites are made in code at start; one is shared by every
// widget that shows it (held by shared_ptr). Its name is the picture's: the renderer draws
// the shape the game registered under it (SpriteArt), in the tint.
class Sprite
{
public:
    Sprite(std::string name, Color color) : Name(std::move(name)), Tint(color) {}

    std::string Name;
    // The sprite's main colour (a rope level's icon is drawn in its rope's colour).
    Color Tint;
};
