#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utility
{
// Whole-file text read and write in the persistent data directory, with the log lines the
// layout files are known by. Failures are logged and the game goes on.
class FileSystemHelper
{
public:
    // Files the game reads back are small; anything larger is refused before parsing.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    // Logs "Data saved in:" and the path, then replaces the file (never leaving a truncated
    // one); logs "SAVE ERROR" when that fails. Whether the text is kept as this run keeps
    // anything: written, or not written by design in a directory read only for the run
    // (whose game is played from memory); false when the write failed (a full disk).
    static bool Save(std::string_view data, std::string_view fileName);
    // Logs "Data read in:" and the path; returns the text, or nothing after "READ ERROR"
    // when the file cannot be read: an error line when it is there, an info line when it
    // does not exist yet.
    static std::optional<std::string> Read(std::string_view fileName);
    // Moves what stands at `fileName`, if anything, out of the way of the next save (it holds
    // nothing the game can read), to where the player or support can still find it; one
    // error line says where, or that it could not be moved.
    static void MoveAside(std::string_view fileName);
};
} // namespace Utility
