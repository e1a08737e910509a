#include "engine/platform/CorruptFile.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace
{
// Whether anything stands at `path`, a link that leads nowhere included. A name that cannot
// be looked at counts as free: the rename then fails and says so, rather than the search
// going on for ever.
bool IsOccupied(const std::string& path)
{
    std::error_code error;
    const auto type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && !error;
}
} // namespace

std::string CorruptFile::AsideName(std::string_view name,
                                   const std::function<bool(const std::string&)>& isTaken)
{
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string first = std::string(name) + ".corrupt-" + std::to_string(stamp);
    std::string aside = first;
    for (int count = 2; isTaken(aside); ++count)
        aside = first + "-" + std::to_string(count);
    return aside;
}

std::optional<std::string> CorruptFile::MoveAside(const std::string& path,
                                                  std::initializer_list<std::string_view> companions)
{
    const std::string aside = AsideName(path, [&](const std::string& candidate) {
        if (IsOccupied(candidate))
            return true;
        for (const std::string_view companion : companions)
        {
            if (IsOccupied(candidate + std::string(companion)))
                return true;
        }
        return false;
    });
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        return std::nullopt;
    for (const std::string_view companion : companions)
    {
        const std::string from = path + std::string(companion);
        if (IsOccupied(from))
            std::filesystem::rename(from, aside + std::string(companion), error);
    }
    return aside;
}
