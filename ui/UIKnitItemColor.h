#pragma once

#include "engine/core/Component.h"

class Image;

// One colour button of the knitting menu: holding it knits with its rope level.
class UIKnitItemColor : public Component
{
public:
    Image* imgSource = nullptr;
    int ReelIndex = 0;

    // Knits rope level `reelIndex` and shows that level's icon.
    void Initialize(int reelIndex);
    void OnTouchDown();
    void OnTouchUp();
};
