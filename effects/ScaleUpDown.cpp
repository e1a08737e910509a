#include "effects/ScaleUpDown.h"

#include "engine/core/Awaiters.h"
#include "engine/core/ScaleTowards.h"

Routine ScaleUpDown::IScale()
{
    while (true)
    {
        co_await ScaleTowards(*MTransform, glm::vec3(ScaleTo), Speed, true);
        // Down in the same frame as the snap to the top.
        co_await ScaleTowards(*MTransform, glm::vec3(DefaultScale), Speed, false);
        co_await NextFrame();
    }
}
