#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerHandler.h"

// A pressable widget: onClick fires on a click while Interactable. A non-interactable button
// still stops the pointer (its widget stays in the way) but does nothing.
class Button : public Component, public IPointerHandler
{
public:
    bool Interactable = true;
    Event<> onClick;

    // Between a pointer down on it and the next pointer up (drawn with a pressed look).
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(glm::vec2) override { isPressed = Interactable; }
    void OnPointerUp(glm::vec2) override { isPressed = false; }
    void OnPointerClick(glm::vec2) override
    {
        if (Interactable)
            onClick.Invoke();
    }

private:
    bool isPressed = false;
};
