#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerHandler.h"

// A pressable widget: onClick fires on a click while Interactable; onPress and onRelease
// frame a hold (the release comes wherever the pointer goes up). A non-interactable button
// still stops the pointer (its widget stays in the way) but does nothing.
class Button : public Component, public IPointerHandler
{
public:
    bool Interactable = true;
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    // Between a pointer down on it and the next pointer up (drawn with a pressed look).
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(glm::vec2) override
    {
        isPressed = Interactable;
        if (isPressed)
            onPress.Invoke();
    }
    void OnPointerUp(glm::vec2) override
    {
        if (std::exchange(isPressed, false))
            onRelease.Invoke();
    }
    void OnPointerClick(glm::vec2) override
    {
        if (Interactable)
            onClick.Invoke();
    }

private:
    bool isPressed = false;
};
