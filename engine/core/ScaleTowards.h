#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"

class Transform;

// Steps `target`'s local scale toward `goal` by at most `speed` x frame time a frame (as a
// vector) while its x is short of the goal's (below it when `growing`, above it otherwise),
// then sets it exactly; goes on in the frame it arrives. Await it from a routine of a
// component that outlives `target`'s object (its own, or a child's).
Routine ScaleTowards(Transform& target, glm::vec3 goal, float speed, bool growing);
