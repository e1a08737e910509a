#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// The game's font rasterised once into one texture (printable ASCII) as a distance field, so
// that text is drawn from quads each frame, never rasterised again, and keeps edges one
// output pixel wide at any size it is drawn at: a glyph's texels hold, in their alpha, the
// signed distance to its outline (0.5 on it, more inside), and the canvas shader turns that
// into coverage over one output pixel. The glyphs take the top of the texture; the rest is
// free for whoever shares it (the canvas's sprites). The font is found through fontconfig by
// family name. Needs a current GL context.
class TextAtlas
{
public:
    struct Glyph
    {
        glm::vec2 UvMin{0.0f};
        glm::vec2 UvMax{0.0f};
        // Pixels at the atlas's size: the quad's size, and its top left from the pen's place
        // at the line's top.
        glm::vec2 Size{0.0f};
        glm::vec2 Offset{0.0f};
        float Advance = 0.0f;
    };

    // The glyphs' line height in the texture, in texels.
    static constexpr int PixelSize = 48;
    // The outlines are found on a raster this many times finer, for distances accurate to a
    // fraction of a texel.
    static constexpr int Oversampling = 4;
    // Texels from the outline at which the field reaches 0 (outside) or 1 (inside): the room a
    // glyph drawn smaller than the texture has for its one-pixel edge.
    static constexpr int Spread = 4;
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

    // The distance field of a coverage raster (`coverage`, width x height, 0 to 255, top row
    // first; covered where above half), sampled every `step` pixels from the raster's top
    // left: one value a sample (0 to 255), `spread` samples from the outline to 0 or 255.
    // Its size is width / step x height / step, rounded down.
    static std::vector<std::uint8_t> DistanceField(const std::vector<std::uint8_t>& coverage, int width, int height,
                                                   int step, float spread);

private:
    std::array<Glyph, 128> glyphs{};
    unsigned texture = 0;
    float lineHeight = PixelSize;
    int usedHeight = Size;
};
