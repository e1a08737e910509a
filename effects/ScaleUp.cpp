#include "effects/ScaleUp.h"

#include "engine/core/Awaiters.h"

Routine ScaleUp::IScale()
{
    co_await IMoveUntil(glm::vec3(ScaleTo), true);
    co_await NextFrame();
}
