#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"

// A render material: shared by every renderer that uses it and compared by identity (the
// game finds a roll part's rope level from its material object). Held by shared_ptr.
class Material
{
public:
    Material(std::string name, Color baseColor) : Name(std::move(name)), BaseColor(baseColor) {}
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    std::string Name;
    Color BaseColor;
};
