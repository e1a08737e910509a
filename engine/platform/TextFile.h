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
    static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes, std::string& problem);
};
