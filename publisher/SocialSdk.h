#pragma once

#include <functional>

// The social SDK stand-in: initialisation with a completion and a hide callback, an
// is-initialised query and app activation. ShowInterface stands for the SDK's own interface
// covering the game (or leaving it), which the hide callback reports.
class SocialSdk
{
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Completes at once: the stand-in has nothing to fetch.
    static void Init(InitCallback onInit, HideCallback onHide);
    static void ActivateApp();
    static void ShowInterface(bool covering);
};
