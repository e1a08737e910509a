#pragma once

#include <glm/vec2.hpp>

// Taps on the play area and the sell button of the game menu: the active rope system, which
// the menu takes as its touch observer each time a rope system starts.
class IMenuGameTouchObserver
{
public:
    virtual ~IMenuGameTouchObserver() = default;
    // The touch's screen position, pixels.
    virtual void OnTouchDown(glm::vec2 touchDownPos) = 0;
    virtual void OnSell() = 0;
};
