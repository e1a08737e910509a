#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"

// Builds small textures in code.
class TextureUtility
{
public:
    // A 2 x 2 texture with point filtering: the bottom row color1, the top row color2.
    static std::shared_ptr<Texture> GenarateTexture(Color color1, Color color2);
};
