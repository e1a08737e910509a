#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reads a whole text file named by a path, refusing one larger than maxBytes. On failure
// returns nothing and says why in `problem` ("missing", "larger than N bytes", ...).
class TextFile
{
public:
    static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes, std::string& problem);
};
