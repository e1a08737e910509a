#include "engine/platform/TextFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

std::optional<std::string> TextFile::Read(const std::string& path, std::size_t maxBytes, std::string& problem)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        problem = std::filesystem::exists(path, error) ? "not a regular file" : "missing";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        problem = "cannot be read";
        return std::nullopt;
    }
    // The size is what the reading finds, never what the file system says: a file of /proc
    // says 0 and holds megabytes. One byte past the cap tells that there is more.
    std::string text;
    std::array<char, 16384> chunk;
    while (in && text.size() <= maxBytes)
    {
        in.read(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), maxBytes + 1 - text.size())));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
    {
        problem = "cannot be read";
        return std::nullopt;
    }
    if (text.size() > maxBytes)
    {
        problem = "more than the " + std::to_string(maxBytes) + " bytes allowed";
        return std::nullopt;
    }
    return text;
}
