#pragma once

#include <glm/vec2.hpp>

// One pointer (mouse button or finger 0) going down or up, at a position in canvas pixels
// (origin top left, y down).
struct PointerEvent
{
    enum class ePhase
    {
        DOWN,
        UP,
    };
    ePhase Phase = ePhase::DOWN;
    glm::vec2 Position{0.0f};
};
