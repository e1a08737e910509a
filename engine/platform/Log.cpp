/*
 * Entries go to the logger that is spdlog's default at the time of the call, so a change of logger
 * takes effect at the next entry.
 */
#include "engine/platform/Log.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace Log
{
void Info(std::string_view text)
{
    // The text is an argument, not the format, so braces in it are printed as they are.
    spdlog::info("{}", text);
}

void Error(std::string_view text)
{
    spdlog::error("{}", text);
}

std::string Quoted(std::string_view text)
{
    // Bytes are compared unsigned: as signed chars, those of a UTF-8 character would be negative
    // and pass for controls below 0x20.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // With a two-byte character at bytes 199 and 200, kept steps back from 200 to 199 and the
    // whole character is left out.
    std::size_t kept = std::min(text.size(), MaxQuoted);
    // Never half a character (at most three bytes back: a UTF-8 character's continuation).
    for (int back = 0; back < 3 && kept < text.size() && kept > 0 && (byteAt(kept) & 0xC0) == 0x80; ++back)
        --kept;
    std::string quoted = "'";
    for (std::size_t i = 0; i < kept; ++i)
    {
        const unsigned char c = byteAt(i);
        if (c == '\\' || c == '\'')
            quoted.append(1, '\\').append(1, static_cast<char>(c));
        else if (c == '\n')
            quoted.append("\\n");
        else if (c == '\r')
            quoted.append("\\r");
        else if (c == '\t')
            quoted.append("\\t");
        else if (c < 0x20 || c == 0x7F)
            quoted.append(fmt::format("\\x{:02x}", c));
        // U+0080 to U+009F, which some terminals obey as controls too.
        else if (c == 0xC2 && i + 1 < kept && byteAt(i + 1) < 0xA0 && byteAt(i + 1) >= 0x80)
            quoted.append(fmt::format("\\u{:04x}", byteAt(++i)));
        else
            quoted.append(1, static_cast<char>(c));
    }
    if (kept < text.size())
        quoted.append("...");
    return quoted.append("'");
}
} // namespace Log
