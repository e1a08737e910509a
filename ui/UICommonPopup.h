#pragma once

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

private:
    Routine IActivateClaim();
};
