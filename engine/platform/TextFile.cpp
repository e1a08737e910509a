#include "engine/platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

std::optional<std::string> TextFile::Read(const std::string& path, std::size_t maxBytes, std::string& problem)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        problem = std::filesystem::exists(path, error) ? "not a regular file" : "missing";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error)
    {
        problem = error.message();
        return std::nullopt;
    }
    if (size > maxBytes)
    {
        problem = std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad())
    {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}
