#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerHandler.h"

// Pointer-down and pointer-up events of a widget, for holds and for the play area.
class PointerTrigger : public Component, public IPointerHandler
{
public:
    Event<glm::vec2> onPointerDown;
    Event<glm::vec2> onPointerUp;

    void OnPointerDown(glm::vec2 position) override { onPointerDown.Invoke(position); }
    void OnPointerUp(glm::vec2 position) override { onPointerUp.Invoke(position); }
    void OnPointerClick(glm::vec2) override {}
};
