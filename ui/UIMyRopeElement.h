#pragma once

#include "engine/core/Component.h"

class GameObject;
class Image;
class Text;

// One rope level in the my-ropes panel: its icon, "Level n", what one rope of it earns, and
// a lock until the player has made a rope of that level.
class UIMyRopeElement : public Component
{
public:
    Image* ImgFrontImage = nullptr;
    GameObject* Locked = nullptr;
    Text* TxtPrice = nullptr;
    Text* TxtLevel = nullptr;
    // The rope level the element stands for.
    int ReelIndex = 0;

    void Initialize(int reelIndex);
    void Refresh(int currentMaxRopeLevel);
};
