#include "effects/ScaleUpDown.h"

#include "engine/core/Awaiters.h"

Routine ScaleUpDown::IScale()
{
    while (true)
    {
        co_await IMoveUntil(glm::vec3(ScaleTo), true);
        // Down in the same frame as the snap to the top.
        co_await IMoveUntil(glm::vec3(DefaultScale), false);
        co_await NextFrame();
    }
}
