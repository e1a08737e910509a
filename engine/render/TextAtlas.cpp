/*
 * Finds a font file, turns its printable ASCII characters into one atlas of signed distance
 * fields, and puts that atlas in an OpenGL texture that text is measured and drawn from. Loading
 * goes from font file to cached or freshly baked atlas to texture; a bake renders each glyph
 * enlarged, measures every pixel's distance to the outline and samples that down to atlas size.
 * The distances come from a transform run over columns and then rows. Baking touches only the CPU,
 * while the upload and the destructor need a current GL context. Lookups and measurements use
 * glyph data that a successful load fills in.
 */
#include "engine/render/TextAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Gl.h"
#include "engine/render/TextAtlasCache.h"

namespace
{
#ifdef __EMSCRIPTEN__
// The browser build packs, at this path, the font that fontconfig finds for the family on
// the machine that builds it.
std::string FindFontFile(const std::string&)
{
    return "/assets/font.ttf";
}
#else
std::string FindFontFile(const std::string& family)
{
    // Stays empty on every failure, which Load reports as a missing font.
    std::string path;
    if (!FcInit())
        return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    // The string belongs to `match`, so it is copied into `path` before the pattern is destroyed.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
#endif

// Squared distances along one line of `count` values `stride` apart (Felzenszwalb and
// Huttenlocher's lower envelope of parabolas): each value (0 at a seed and Far elsewhere, or
// a squared distance from an earlier pass across the lines) becomes the least, over the
// line's points, of that point's value plus its squared distance along the line.
constexpr double Far = 1e12;
// Works in place and needs a count of at least 1. The three vectors are scratch space that the
// caller passes again for each line, which saves allocating them every time.
void SquaredDistancesAlong(double* values, int count, int stride, std::vector<double>& line, std::vector<int>& parabolas,
                           std::vector<double>& bounds)
{
    line.resize(static_cast<std::size_t>(count));
    parabolas.resize(static_cast<std::size_t>(count));
    bounds.resize(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i)
        line[static_cast<std::size_t>(i)] = values[static_cast<std::ptrdiff_t>(i) * stride];
    const auto f = [&](int i) { return line[static_cast<std::size_t>(i)]; };
    // Where the parabola rooted at q starts to lie below the one rooted at v, for q > v. With both
    // values 0, q = 4 and v = 0 give 16 / 8 = 2, the midpoint. Far is finite so that two seedless
    // points subtract to a number; infinities would give NaN here.
    const auto meet = [&](int q, int v) { return ((f(q) + q * q) - (f(v) + v * v)) / (2.0 * (q - v)); };
    constexpr double Endless = std::numeric_limits<double>::infinity();
    int k = 0;
    parabolas[0] = 0;
    bounds[0] = -Endless;
    bounds[1] = Endless;
    for (int q = 1; q < count; ++q)
    {
        double s = meet(q, parabolas[static_cast<std::size_t>(k)]);
        // The new parabola takes over before the last one's own stretch begins, so the last one is
        // nowhere the lowest and is dropped. The loop cannot go below k = 0, because bounds[0] is
        // minus infinity and s is finite.
        while (s <= bounds[static_cast<std::size_t>(k)])
        {
            --k;
            s = meet(q, parabolas[static_cast<std::size_t>(k)]);
        }
        ++k;
        parabolas[static_cast<std::size_t>(k)] = q;
        bounds[static_cast<std::size_t>(k)] = s;
        bounds[static_cast<std::size_t>(k) + 1] = Endless;
    }
    k = 0;
    for (int q = 0; q < count; ++q)
    {
        // q only grows, so k never has to move back and the pass stays linear. The infinite last
        // bound stops it at the last parabola.
        while (bounds[static_cast<std::size_t>(k) + 1] < q)
            ++k;
        const int v = parabolas[static_cast<std::size_t>(k)];
        // f reads the copy in `line`, so overwriting `values` here does not disturb the points
        // still to come.
        values[static_cast<std::ptrdiff_t>(q) * stride] = (q - v) * (q - v) + f(v);
    }
}

// For every pixel, the distance from its centre to the nearest centre of a pixel for which
// `seed` holds.
template <class Seed> std::vector<double> DistancesTo(int width, int height, Seed seed)
{
    std::vector<double> values(static_cast<std::size_t>(width * height));
    for (int i = 0; i < width * height; ++i)
        values[static_cast<std::size_t>(i)] = seed(i) ? 0.0 : Far;
    std::vector<double> line;
    std::vector<int> parabolas;
    std::vector<double> bounds;
    // After this pass each value is the squared distance to the nearest seed in its own column;
    // the row pass then adds the horizontal part. A lone seed 3 across and 4 down gives 16, then 9
    // + 16 = 25, and the root below makes it 5.
    for (int x = 0; x < width; ++x)
        SquaredDistancesAlong(&values[static_cast<std::size_t>(x)], height, width, line, parabolas, bounds);
    for (int y = 0; y < height; ++y)
        SquaredDistancesAlong(&values[static_cast<std::size_t>(y * width)], width, 1, line, parabolas, bounds);
    for (double& value : values)
        value = std::sqrt(value);
    return values;
}
} // namespace

TextAtlas::~TextAtlas()
{
    if (texture != 0)
        glDeleteTextures(1, &texture);
}

std::vector<std::uint8_t> TextAtlas::DistanceField(const std::vector<std::uint8_t>& coverage, int width, int height,
                                                   int step, float spread)
{
    // A pixel counts as covered from 128 up, so the glyph's soft edge becomes a hard one before
    // distances are taken.
    const auto inside = [&](int i) { return coverage[static_cast<std::size_t>(i)] > 127; };
    const std::vector<double> toInside = DistancesTo(width, height, inside);
    const std::vector<double> toOutside = DistancesTo(width, height, [&](int i) { return !inside(i); });
    // Signed, in pixels, positive inside: the outline runs halfway between the centres of a
    // covered pixel and an uncovered one.
    const auto signedAt = [&](int x, int y) {
        // Clamped because the bilinear read takes a right and a lower neighbour: with a step of 1,
        // the last column's right neighbour would be at `width`.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const auto i = static_cast<std::size_t>(y * width + x);
        // A covered pixel beside an uncovered one has distance 1 to it and gets 0.5, and its
        // neighbour gets -0.5, so zero falls between the two.
        return inside(static_cast<int>(i)) ? toOutside[i] - 0.5 : 0.5 - toInside[i];
    };
    // Whole samples only: a remainder of the division would be cut off, which is why Bake rounds
    // its boxes up to multiples of the step.
    const int columns = width / step;
    const int rows = height / step;
    std::vector<std::uint8_t> field(static_cast<std::size_t>(columns * rows));
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            // The sample's centre among the pixels' centres, bilinearly.
            const double x = (column + 0.5) * step - 0.5;
            const double y = (row + 0.5) * step - 0.5;
            const int x0 = static_cast<int>(std::floor(x));
            const int y0 = static_cast<int>(std::floor(y));
            const double fx = x - x0;
            const double fy = y - y0;
            const double distance =
                (signedAt(x0, y0) * (1 - fx) + signedAt(x0 + 1, y0) * fx) * (1 - fy) +
                (signedAt(x0, y0 + 1) * (1 - fx) + signedAt(x0 + 1, y0 + 1) * fx) * fy;
            // `distance` is in source pixels and `spread` in field pixels, hence the division by
            // step. The outline maps to 0.5, and `spread` pixels inside or outside to 1 or 0. With
            // step 4 and spread 4, a distance of 8 is 2 field pixels: 0.5 + 2 / 8 = 0.75, stored
            // as 191.
            const double value = 0.5 + distance / step / (2.0 * spread);
            field[static_cast<std::size_t>(row * columns + column)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
        }
    }
    return field;
}

std::string TextAtlas::FontFile(const std::string& family)
{
    return FindFontFile(family);
}

bool TextAtlas::Load(const std::string& family, const std::string& cacheDirectory, std::string& problem)
{
    const std::string path = FindFontFile(family);
    if (path.empty())
    {
        problem = "no font file is found for '" + family + "'";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set without the end-of-file bit, which this test
    // catches.
    if (!in.good() && !in.eof())
    {
        problem = "font '" + path + "' cannot be read";
        return false;
    }
    const TextAtlasCache cache(cacheDirectory);
    // The cache is given the font's bytes, not its path. A hit skips SDL_ttf and the distance
    // transforms altogether.
    if (std::optional<Baked> kept = cache.Read(font))
    {
        Upload(*kept);
        return true;
    }
    Baked baked;
    if (!Bake(path, baked, problem))
        return false;
    cache.Write(font, baked);
    Upload(baked);
    return true;
}

bool TextAtlas::Bake(const std::string& path, Baked& baked, std::string& problem)
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        problem = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    // Opened at Oversampling times the atlas's size, so each metric taken from this font is
    // divided by Oversampling before it is kept.
    TTF_Font* font = TTF_OpenFont(path.c_str(), PixelSize * Oversampling);
    if (font == nullptr)
    {
        problem = "font '" + path + "' cannot be opened: " + TTF_GetError();
        return false;
    }
    baked.LineHeight = static_cast<float>(TTF_FontHeight(font)) / Oversampling;

    constexpr int AtlasSize = Size;
    // The field's spread in rendered pixels: room for the distance to fade out around the glyph
    // before its box ends.
    constexpr int Padding = Spread * Oversampling;
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(AtlasSize * AtlasSize), 0);
    // Glyphs start one texel in and stay one texel apart, so that linear filtering at a box's edge
    // meets clear texels and not another glyph.
    int x = 1;
    int y = 1;
    int rowHeight = 0;
    for (int c = 32; c < 127; ++c)
    {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minX, &maxX, &minY, &maxY, &advance);
        Glyph& glyph = baked.Glyphs[static_cast<std::size_t>(c)];
        // Set before any of the `continue`s below, so a character with no pixels, such as the
        // space, still moves the pen.
        glyph.Advance = static_cast<float>(advance) / Oversampling;
        SDL_Surface* rendered = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(c), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr)
            continue;
        // Converted to a known layout, bytes R, G, B, A in memory, which `alpha` relies on when it
        // reads the fourth byte.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr)
            continue;
        // The rendered glyph spans the line's height from its top, the pen at its left; only
        // the part it covers, with room for the field's spread around it, goes in.
        const auto alpha = [&](int px, int py) {
            return static_cast<const std::uint8_t*>(surface->pixels)[py * surface->pitch + px * 4 + 3];
        };
        // Starts as an inside-out box that the first covered pixel corrects; `right` still at -1
        // means there was none.
        int left = surface->w, top = surface->h, right = -1, bottom = -1;
        for (int py = 0; py < surface->h; ++py)
        {
            for (int px = 0; px < surface->w; ++px)
            {
                if (alpha(px, py) == 0)
                    continue;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
        if (right < 0)
        {
            SDL_FreeSurface(surface);
            continue; // nothing to draw (the space)
        }
        // Up to the next multiple of Oversampling, so that DistanceField loses no edge pixels.
        // With an Oversampling of 4, 61 becomes 64 and 64 stays.
        const auto roundUp = [](int value) { return (value + Oversampling - 1) / Oversampling * Oversampling; };
        // The origin may be negative when the glyph touches the surface's edge; the copy below
        // subtracts it, which puts the first covered column exactly Padding pixels into the box.
        const int originX = left - Padding;
        const int originY = top - Padding;
        const int width = roundUp(right - left + 1 + 2 * Padding);
        const int height = roundUp(bottom - top + 1 + 2 * Padding);
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height), 0);
        for (int py = top; py <= bottom; ++py)
            for (int px = left; px <= right; ++px)
                coverage[static_cast<std::size_t>((py - originY) * width + px - originX)] = alpha(px, py);
        SDL_FreeSurface(surface);
        const std::vector<std::uint8_t> field = DistanceField(coverage, width, height, Oversampling, Spread);
        const int columns = width / Oversampling;
        const int rows = height / Oversampling;

        // A box that would not leave a clear texel at its right starts a new row, below the
        // tallest box of the current one.
        if (x + columns + 1 >= AtlasSize)
        {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        for (int row = 0; row < rows && y + row < AtlasSize; ++row)
        {
            for (int column = 0; column < columns; ++column)
            {
                atlas[static_cast<std::size_t>((y + row) * AtlasSize + x + column)] =
                    field[static_cast<std::size_t>(row * columns + column)];
            }
        }
        glyph.Size = {static_cast<float>(columns), static_cast<float>(rows)};
        // From the pen's place at the line's top to the corner of the padded box, in atlas pixels.
        // It includes the padding, so it can be negative.
        glyph.Offset = glm::vec2(static_cast<float>(originX), static_cast<float>(originY)) / static_cast<float>(Oversampling);
        glyph.UvMin = {static_cast<float>(x) / AtlasSize, static_cast<float>(y) / AtlasSize};
        glyph.UvMax = {static_cast<float>(x + columns) / AtlasSize, static_cast<float>(y + rows) / AtlasSize};
        x += columns + 1;
        rowHeight = std::max(rowHeight, rows);
    }
    TTF_CloseFont(font);
    // The rows are stored top first, so the resize cuts only unused ones from the bottom. Upload
    // depends on Field holding exactly this many rows.
    baked.UsedHeight = std::min(AtlasSize, y + rowHeight + 1);
    atlas.resize(static_cast<std::size_t>(baked.UsedHeight * AtlasSize));
    baked.Field = std::move(atlas);
    return true;
}

void TextAtlas::Upload(const Baked& baked)
{
    glyphs = baked.Glyphs;
    lineHeight = baked.LineHeight;
    usedHeight = baked.UsedHeight;
    // White where a glyph stands, its field in the alpha; clear elsewhere.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(Size * Size * 4), 0);
    for (const Glyph& glyph : glyphs)
    {
        const int left = static_cast<int>(glyph.UvMin.x * Size);
        const int top = static_cast<int>(glyph.UvMin.y * Size);
        // Field ends at usedHeight although the texture is Size rows tall, so reading further
        // would run past its end. The rows below stay clear, and GlRenderer places its sprites in
        // the free part.
        for (int row = 0; row < static_cast<int>(glyph.Size.y) && top + row < usedHeight; ++row)
        {
            for (int column = 0; column < static_cast<int>(glyph.Size.x); ++column)
            {
                const std::size_t at = static_cast<std::size_t>((top + row) * Size + left + column);
                std::uint8_t* texel = &texels[at * 4];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = baked.Field[at];
            }
        }
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size, Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const TextAtlas::Glyph* TextAtlas::Find(char c) const
{
    // Plain char may be signed, and a byte above 127 would then be a negative index. Other bytes
    // fall back to the question mark, one for each byte, so a two-byte UTF-8 letter shows two.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code >= 127)
        return &glyphs['?'];
    return &glyphs[code];
}

// The sum of the pen advances in atlas pixels, without kerning; a caller scales it to its font
// size. Empty text measures 0.
float TextAtlas::Measure(const std::string& text) const
{
    float width = 0.0f;
    for (const char c : text)
        width += Find(c)->Advance;
    return width;
}
