#pragma once

#include <functional>

#include "engine/core/SceneSingleton.h"

// The social SDK stand-in: initialisation with a completion and a hide callback, an
// is-initialised query and app activation. It lives on the publisher's object, kept across
// scene loads, so what it was given at initialisation stays valid as long as it does.
// ShowInterface stands for the SDK's own interface covering the game (or leaving it), which
// the hide callback reports.
class SocialSdk : public SceneSingleton<SocialSdk>
{
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    bool IsInitialized() const { return initialized; }
    bool IsAppActivated() const { return activated; }
    // Completes at once: the stand-in has nothing to fetch.
    void Init(InitCallback onInit, HideCallback onHide);
    void ActivateApp();
    void ShowInterface(bool covering);

private:
    bool initialized = false;
    bool activated = false;
    HideCallback onHide;
};
