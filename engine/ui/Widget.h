#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class Canvas;

// A rectangle on a canvas. Positions are canvas pixels (origin top left, x right, y down):
// the rectangle is centred on the object's world position and sized Size times the world
// scale, so scale pulses and moving texts need nothing but the Transform.
class Widget : public Component
{
public:
    struct Rect
    {
        glm::vec2 Min{0.0f};
        glm::vec2 Max{0.0f};
        bool Contains(glm::vec2 point) const
        {
            return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
        }
    };

    glm::vec2 Size{100.0f, 100.0f};
    // Whether a pointer over this widget stops at it (and reaches its handlers).
    bool RaycastTarget = true;

    Rect CanvasRect() const;
    // The nearest Canvas at or above this object, or nullptr.
    Canvas* GetCanvas() const;
};
