#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/TextAtlas.h"

// Keeps the text atlas's glyphs and distance field between runs, in one file of a cache
// directory, so that only a first start (or one after the font or the atlas's make changed)
// pays for making them. The file names the font's bytes by a 64-bit FNV-1a hash and their
// length, and the atlas's sizes and format: a file that does not match all of them, or is cut
// short, is made anew and replaced. Nothing in it is the player's: a cache that cannot be
// read or written costs one log line and the time to make the field.
class TextAtlasCache
{
public:
    // The cache's file in its directory.
    static constexpr const char* FileName = "text-atlas.bin";

    // The user's cache directory for the game: $XDG_CACHE_HOME/ropeline, else
    // $HOME/.cache/ropeline; "" where there is none (no home, or the browser, whose files
    // are all the page's saves).
    static std::string DefaultDirectory();

    // `directory` "": no cache (Read finds nothing, Write keeps nothing).
    explicit TextAtlasCache(std::string directory) : directory(std::move(directory)) {}

    // The atlas made from a font whose file holds `font`, when the cache has one made from
    // exactly those bytes by this build.
    std::optional<TextAtlas::Baked> Read(std::string_view font) const;
    // Keeps `baked`, made from `font`, replacing what the file held: written beside it and
    // renamed over it, so a reader never sees half a file.
    void Write(std::string_view font, const TextAtlas::Baked& baked) const;

    // The bytes of the file for `baked` made from `font`, and the atlas they hold when they are
    // one for `font` (nothing otherwise): the file's whole format, for its readers and tests.
    static std::string Encode(std::string_view font, const TextAtlas::Baked& baked);
    static std::optional<TextAtlas::Baked> Decode(std::string_view font, std::string_view bytes);

private:
    std::string directory;
};
