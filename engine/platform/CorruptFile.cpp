/*
 * Renames a file to a time-stamped name beside it, then its companions to match.
 */
#include "engine/platform/CorruptFile.h"

#include <chrono>
#include <filesystem>
#include <system_error>

std::string CorruptFile::AsideName(std::string_view name)
{
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return std::string(name) + ".corrupt-" + std::to_string(stamp);
}

std::optional<std::string> CorruptFile::MoveAside(const std::string& path,
                                                  std::initializer_list<std::string_view> companions)
{
    // Worked out once, so the companions carry the same stamp even if the second changes
    // meanwhile.
    const std::string aside = AsideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        return std::nullopt;
    for (const std::string_view companion : companions)
    {
        const std::string from = path + std::string(companion);
        // A companion that is missing or cannot be renamed stays behind without failing the call,
        // since the main file has already moved.
        if (std::filesystem::exists(from, error))
            std::filesystem::rename(from, aside + std::string(companion), error);
    }
    return aside;
}
