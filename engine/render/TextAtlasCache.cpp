/*
 * Turns a baked atlas into one flat file and back: a fixed header, then the raw glyph table, then
 * the field's rows. Encode and Decode work on bytes alone, while Read and Write add the directory,
 * the file and the log lines. Both directions build their header through HeaderFor, so a change of
 * font, format or atlas size makes an old file fail to match. Decode accepts a file whole or
 * returns nothing, and no failure goes further than an empty result or a log line.
 */
#include "engine/render/TextAtlasCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "engine/platform/Log.h"

namespace
{
namespace fs = std::filesystem;

// "RLTA" and the format's number: a change of the layout below, or of how the field is made,
// takes a new number.
constexpr std::uint32_t Magic = 0x41544c52;
constexpr std::uint32_t Format = 1;

std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes)
    {
        // Without the cast a byte above 127 would be sign-extended where char is signed, flipping
        // the hash's upper bits too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The values before the glyphs, in this order; each a 32- or 64-bit value in the machine's
// byte order (a cache is this machine's alone).
struct Header
{
    // The struct is copied to and from the file as it lies in memory. In this order the fields
    // fall on their natural alignment, 56 bytes without padding; a reordering changes the layout
    // and needs a new Format.
    std::uint32_t Magic = 0;
    std::uint32_t Format = 0;
    std::uint64_t FontHash = 0;
    std::uint64_t FontLength = 0;
    std::int32_t PixelSize = 0;
    std::int32_t Oversampling = 0;
    std::int32_t Spread = 0;
    std::int32_t Size = 0;
    float LineHeight = 0.0f;
    std::int32_t UsedHeight = 0;
    // Of the glyphs and the field after the header: a file whose content was damaged is not
    // taken for the atlas.
    std::uint64_t ContentHash = 0;
};

// Fills only what font and build determine. LineHeight, UsedHeight and ContentHash stay 0 for
// Encode to set, so Decode can't compare those with the expected header.
Header HeaderFor(std::string_view font)
{
    Header header;
    header.Magic = Magic;
    header.Format = Format;
    header.FontHash = Fnv1a(font);
    header.FontLength = font.size();
    header.PixelSize = TextAtlas::PixelSize;
    header.Oversampling = TextAtlas::Oversampling;
    header.Spread = TextAtlas::Spread;
    header.Size = TextAtlas::Size;
    return header;
}

constexpr std::size_t GlyphsBytes = sizeof(TextAtlas::Glyph) * 128;
} // namespace

std::string TextAtlasCache::DefaultDirectory()
{
#ifdef __EMSCRIPTEN__
    return {};
#else
    // A relative or empty value is passed over, as it would make the cache's place depend on the
    // working directory.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/ropeline";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/ropeline";
    return {};
#endif
}

std::string TextAtlasCache::Encode(std::string_view font, const TextAtlas::Baked& baked)
{
    Header header = HeaderFor(font);
    header.LineHeight = baked.LineHeight;
    header.UsedHeight = baked.UsedHeight;
    std::string bytes(sizeof header + GlyphsBytes + baked.Field.size(), '\0');
    std::memcpy(bytes.data() + sizeof header, baked.Glyphs.data(), GlyphsBytes);
    std::memcpy(bytes.data() + sizeof header + GlyphsBytes, baked.Field.data(), baked.Field.size());
    // Taken once glyphs and field are in place, and before the header is copied in, since the
    // header carries the result.
    header.ContentHash = Fnv1a(std::string_view(bytes).substr(sizeof header));
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

std::optional<TextAtlas::Baked> TextAtlasCache::Decode(std::string_view font, std::string_view bytes)
{
    Header header;
    if (bytes.size() < sizeof header)
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    const Header expected = HeaderFor(font);
    if (header.Magic != expected.Magic || header.Format != expected.Format || header.FontHash != expected.FontHash ||
        header.FontLength != expected.FontLength || header.PixelSize != expected.PixelSize ||
        header.Oversampling != expected.Oversampling || header.Spread != expected.Spread ||
        header.Size != expected.Size || header.UsedHeight < 1 || header.UsedHeight > TextAtlas::Size)
        return std::nullopt;
    // UsedHeight is already known to be 1 to 1024, so the cast can't turn a negative into a huge
    // size. 300 rows give 307200 bytes of field.
    const std::size_t field = static_cast<std::size_t>(header.UsedHeight) * TextAtlas::Size;
    // The exact length is checked first, so the copies below stay within `bytes` and a file of the
    // wrong length is never hashed.
    if (bytes.size() != sizeof header + GlyphsBytes + field ||
        header.ContentHash != Fnv1a(bytes.substr(sizeof header)))
        return std::nullopt;
    TextAtlas::Baked baked;
    baked.LineHeight = header.LineHeight;
    baked.UsedHeight = header.UsedHeight;
    std::memcpy(baked.Glyphs.data(), bytes.data() + sizeof header, GlyphsBytes);
    baked.Field.assign(bytes.begin() + static_cast<std::ptrdiff_t>(sizeof header + GlyphsBytes), bytes.end());
    return baked;
}

std::optional<TextAtlas::Baked> TextAtlasCache::Read(std::string_view font) const
{
    if (directory.empty())
        return std::nullopt;
    const fs::path file = fs::path(directory) / FileName;
    std::ifstream in(file, std::ios::binary);
    // No log line here: a missing file is normal on a first start.
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<TextAtlas::Baked> baked = Decode(font, bytes);
    if (!baked)
        Log::Info("The text atlas kept in " + Log::Quoted(file.string()) + " is not this font's; it is made anew");
    return baked;
}

void TextAtlasCache::Write(std::string_view font, const TextAtlas::Baked& baked) const
{
    if (directory.empty())
        return;
    // A name of this process's own, so that two games starting at once never write into one
    // file; the rename puts the whole file in place at once.
    const fs::path file = fs::path(directory) / FileName;
    const fs::path temporary = fs::path(directory) / (std::string(FileName) + "." + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(directory, error);
    const std::string bytes = Encode(font, baked);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk may show only now; the stream is
    // therefore tested after this and before the rename.
    out.close();
    if (out)
        fs::rename(temporary, file, error);
    if (!out || error)
    {
        fs::remove(temporary, error);
        Log::Info("The text atlas cannot be kept in " + Log::Quoted(directory) + "; the next start makes it again");
    }
}
