#pragma once

#include <string>

#include "engine/core/Component.h"

class GameObject;

// The rate-us prompt: rating opens the rate-us link (GameConfigManager::RateUsLink; none when
// it is empty) and remembers the player agreed.
class RateUs : public Component
{
public:
    GameObject* ObjAndroidPopup = nullptr;

    // The store page of the game's own package, a setting of the build.
    static std::string StorePageUrl();
    // The rate-us link when the set-up values give none: the store page, and nothing in the
    // browser, where the portal that hosts the game decides where rating goes, nor in the
    // desktop package, which that store does not sell (a setting of the build).
    static std::string DefaultLink();

    void Initialize();
    void OnClick_Rate();
    void OnClick_Close() { SelfDestroy(); }
    void SelfDestroy();
};
