#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// The game's font rasterised once into one texture (printable ASCII) as a distance field, so
// that text is drawn from quads each frame, never rasterised again, and keeps edges one
// output pixel wide at any size it is drawn at: a glyph's texels hold, in their alpha, the
// signed distance to its outline (0.5 on it, more inside), and the canvas shader turns that
// into coverage over one output pixel. The glyphs take the top of the texture; the rest is
// free for whoever shares it (the canvas's sprites). The font is found through fontconfig by
// family name. Making the field takes tens of milliseconds, so a cache keeps it between runs
// (TextAtlasCache), checked against the font's bytes. Needs a current GL context.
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

    // The glyphs and the distance field as they are made from a font, before they go to the
    // texture: what the cache keeps.
    struct Baked
    {
        std::array<Glyph, 128> Glyphs{};
        float LineHeight = PixelSize;
        // Rows of the texture the glyphs take, from the top.
        int UsedHeight = 0;
        // The field of those rows, Size texels a row, top row first.
        std::vector<std::uint8_t> Field;
    };

    TextAtlas() = default;
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;
    ~TextAtlas();

    // The font file fontconfig finds for `family` ("" for none); the browser's packed font.
    static std::string FontFile(const std::string& family);
    // False, with `problem` set, when no font can be had. `cacheDirectory`: where the field
    // made from the font is kept between runs, and looked for first ("" for no cache).
    bool Load(const std::string& family, const std::string& cacheDirectory, std::string& problem);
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
    // Rasterises the font file at `path` into glyphs and their field; false, with `problem`
    // set, when it cannot be opened.
    static bool Bake(const std::string& path, Baked& baked, std::string& problem);
    // Makes the texture of `baked` and takes its glyphs.
    void Upload(const Baked& baked);

    std::array<Glyph, 128> glyphs{};
    unsigned texture = 0;
    float lineHeight = PixelSize;
    int usedHeight = Size;
};
