#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pictures of the game's sprites, drawn in code by the sprite's name: white and greys,
// which the sprite's tint colours. Square, Size pixels a side, RGBA, top row first.
class SpriteArt
{
public:
    static constexpr int Size = 64;

    static std::vector<std::uint8_t> Draw(const std::string& spriteName);
};
