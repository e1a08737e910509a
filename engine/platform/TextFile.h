#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reads a whole text file named by a path, refusing one larger than maxBytes: the one reader
// of capped outside input, which never reads more than maxBytes + 1 bytes, whatever size the
// file system gives. On failure returns nothing and says why in `problem` ("missing", "more
// than the N bytes allowed", ...).
class TextFile
{
public:
    // What a read makes of a link at the file's own name. Links in the path leading to it are
    // always followed.
    enum class eLinkAtName
    {
        // What it leads to is read: a path that the user gave.
        FOLLOWED,
        // Refused ("a link, and the game follows none there"): a name of the game's own in its
        // data directory, where a link planted would pass another program's file off as the
        // game's.
        REFUSED,
    };

    static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes,
                                           std::string& problem,
                                           eLinkAtName linkAtName = eLinkAtName::FOLLOWED);
};
