#pragma once

#include "engine/render/SpriteArt.h"

// The game's sprites, by the names its screens give them: the rounded plate of buttons and
// panels, the icons of the buttons, bonuses and rope levels, the coin, the badges and marks.
// The one place they are registered: the display hands this art to its renderer, and the
// tests and benchmarks that draw go through the display or call it.
class GameSprites
{
public:
    static SpriteArt Art();
};
