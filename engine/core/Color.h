#pragma once

#include <glm/vec4.hpp>

// RGBA, each channel 0..1 as a designer writes it (#RRGGBB / 255); alpha 1 is opaque.
using Color = glm::vec4;
