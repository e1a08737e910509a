#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// The game's font rasterised once into one texture (printable ASCII), so text is drawn from
// quads each frame and never rasterised again. The glyphs take the top of the texture; the
// rest is free for whoever shares it (the canvas's sprites). The font is found through
// fontconfig by family name. Needs a current GL context.
class TextAtlas
{
public:
    struct Glyph
    {
        glm::vec2 UvMin{0.0f};
        glm::vec2 UvMax{0.0f};
        // Pixels at the atlas's size.
        glm::vec2 Size{0.0f};
        glm::vec2 Offset{0.0f};
        float Advance = 0.0f;
    };

    static constexpr int PixelSize = 48;
    // The texture is this many pixels a side.
    static constexpr int Size = 1024;

    TextAtlas() = default;
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;
    ~TextAtlas();

    // False, with `problem` set, when no font can be had.
    bool Load(const std::string& family, std::string& problem);
    unsigned Texture() const { return texture; }
    const Glyph* Find(char c) const;
    // Width of `text` at the atlas's size, in pixels.
    float Measure(const std::string& text) const;
    // Height of a line at the atlas's size.
    float LineHeight() const { return lineHeight; }
    // Rows of the texture the glyphs take, from the top; those below are empty.
    int UsedHeight() const { return usedHeight; }

private:
    std::array<Glyph, 128> glyphs{};
    unsigned texture = 0;
    float lineHeight = PixelSize;
    int usedHeight = Size;
};
