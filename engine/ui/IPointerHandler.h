#pragma once

#include <glm/vec2.hpp>

// A component that reacts to the pointer on its object's widget (or a child widget without a
// handler of its own). Positions are canvas pixels. A click is a pointer up over the same
// handler that took the pointer down.
class IPointerHandler
{
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(glm::vec2 position) = 0;
    virtual void OnPointerUp(glm::vec2 position) = 0;
    virtual void OnPointerClick(glm::vec2 position) = 0;
};
