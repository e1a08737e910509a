/*
 * Takes the camera's Place when enabled and, when disabled, empties it only if it still holds
 * this.
 */
#include "engine/core/Environment.h"

#include "engine/core/Camera.h"

Environment::Environment(Camera& seenThrough) : camera(seenThrough)
{
}

void Environment::OnEnable()
{
    if (camera)
        camera->Place = this;
}

void Environment::OnDisable()
{
    if (camera && camera->Place.Get() == this)
        camera->Place = {};
}
