#pragma once

#include <glm/vec2.hpp>

namespace UI
{
// Taps on the play area and the sell button: the active rope system.
class IMenuGameTouchObserver
{
public:
    virtual ~IMenuGameTouchObserver() = default;
    // The touch's screen position, pixels.
    virtual void OnTouchDown(glm::vec2 touchDownPos) = 0;
    virtual void OnSell() = 0;
};
} // namespace UI
