/*
 * Rasterises printable ASCII into one RGBA texture and answers lookups from the table filled along
 * the way. Load finds a font file, opens it with SDL_ttf, packs the glyphs row by row into a
 * buffer in memory and uploads that once at the end. Find and Measure then read only the table, so
 * they need Load to have succeeded to give useful results.
 */
#include "engine/render/TextAtlas.h"

#include <algorithm>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Gl.h"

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
    std::string path;
    if (!FcInit())
        return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig picks the closest font it has, so an unknown family usually yields a substitute
    // rather than an empty path.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    // The file name belongs to the matched pattern, so it is copied into path before the pattern
    // is destroyed.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
#endif
} // namespace

TextAtlas::~TextAtlas()
{
    // Zero means Load never reached the upload; otherwise the GL context must still be current
    // here.
    if (texture != 0)
        glDeleteTextures(1, &texture);
}

bool TextAtlas::Load(const std::string& family, std::string& problem)
{
    const std::string path = FindFontFile(family);
    if (path.empty())
    {
        problem = "no font file is found for '" + family + "'";
        return false;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        problem = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), PixelSize);
    if (font == nullptr)
    {
        problem = "font '" + path + "' cannot be opened: " + TTF_GetError();
        return false;
    }
    lineHeight = static_cast<float>(TTF_FontHeight(font));

    constexpr int AtlasSize = Size;
    std::vector<std::uint8_t> atlas(AtlasSize * AtlasSize * 4, 0);
    // Packing starts one texel in and leaves one between glyphs, so that linear filtering does not
    // pull in a neighbour's edge.
    int x = 1;
    int y = 1;
    int rowHeight = 0;
    for (int c = 32; c < 127; ++c)
    {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minX, &maxX, &minY, &maxY, &advance);
        Glyph& glyph = glyphs[static_cast<std::size_t>(c)];
        glyph.Advance = static_cast<float>(advance);
        SDL_Surface* rendered = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(c), SDL_Color{255, 255, 255, 255});
        // A glyph that cannot be rendered keeps its advance but a zero size, so it still takes its
        // room in a line.
        if (rendered == nullptr)
            continue;
        // On a little-endian machine this format lies in memory as R, G, B, A, the byte order that
        // the GL_RGBA upload expects.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        // Starts a new row when the glyph would reach the right edge: at x = 1000 a glyph 30 wide
        // gives 1031, so it moves to x = 1, below the tallest glyph of the row just ended.
        if (x + surface->w + 1 >= AtlasSize)
        {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        for (int row = 0; row < surface->h && y + row < AtlasSize; ++row)
        {
            // Steps by pitch, not by width times 4, because a surface's rows may be padded.
            const auto* source = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch;
            std::copy(source, source + surface->w * 4, &atlas[static_cast<std::size_t>(((y + row) * AtlasSize + x) * 4)]);
        }
        // Rendered glyphs span the font's whole line height; advance and width come from it.
        glyph.Size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        glyph.Offset = {0.0f, 0.0f};
        glyph.UvMin = {static_cast<float>(x) / AtlasSize, static_cast<float>(y) / AtlasSize};
        glyph.UvMax = {static_cast<float>(x + surface->w) / AtlasSize, static_cast<float>(y + surface->h) / AtlasSize};
        x += surface->w + 1;
        rowHeight = std::max(rowHeight, surface->h);
        SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
    // Counts the gap under the last row too, so that whatever is placed below does not touch the
    // glyphs.
    usedHeight = std::min(AtlasSize, y + rowHeight + 1);

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasSize, AtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    // The default minifying filter wants mipmaps, and none are made here; without this line the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const TextAtlas::Glyph* TextAtlas::Find(char c) const
{
    // A plain char may be signed, so a byte above 127 could turn into a negative index. Such bytes
    // and control characters become '?', one for each byte: a two-byte UTF-8 letter shows as two.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code >= 127)
        return &glyphs['?'];
    return &glyphs[code];
}

// Adds up advances without kerning. A newline does not start a new line here; it counts as the
// width of '?'.
float TextAtlas::Measure(const std::string& text) const
{
    float width = 0.0f;
    for (const char c : text)
        width += Find(c)->Advance;
    return width;
}
