#pragma once

#include <functional>

#include "engine/core/Component.h"

class GameObject;

// The base of the offer popups: the close button appears only after a delay, so the offer
// can first only be claimed.
class UICommonPopup : public Component
{
public:
    GameObject* ObjExitBtn = nullptr;

    // Hides the close button and starts its delay.
    void Initialize();
    bool IsExitButtonShown() const;
    // Destroys the popup.
    void SelfDestroy();
    // Closes the popup when called, and does nothing once it is gone: for an owner that closes
    // it later (once a video is watched).
    std::function<void()> Closer();

private:
    Routine IActivateClaim();
};
