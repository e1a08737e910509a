#pragma once

#include <string>

#include "engine/core/Component.h"

class GameObject;

// The rate-us prompt: rating opens the game's store page and remembers the player agreed.
class RateUs : public Component
{
public:
    GameObject* ObjAndroidPopup = nullptr;

    // The store page of the game's own package, a setting of the build.
    static std::string StorePageUrl();

    void Initialize();
    void OnClick_Rate();
    void OnClick_Close() { SelfDestroy(); }
    void SelfDestroy();
};
