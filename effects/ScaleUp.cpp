/*
 * Runs a single growth to ScaleTo and ends, leaving the scale there until the object is hidden.
 */
#include "effects/ScaleUp.h"

#include "engine/core/Awaiters.h"
#include "engine/core/ScaleTowards.h"

Routine ScaleUp::IScale()
{
    co_await ScaleTowards(*MTransform, glm::vec3(ScaleTo), Speed, true);
    co_await NextFrame();
}
