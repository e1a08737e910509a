#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// A file the game cannot read is never deleted nor written over: it is moved aside, under a
// name of its own beside it, for whoever wants to look at it or repair it.
class CorruptFile
{
public:
    // The name `name` (a file name or a path) is moved aside to now:
    // "<name>.corrupt-<seconds since epoch>".
    static std::string AsideName(std::string_view name);
    // Renames `path` to AsideName(path), and each `path` + companion that exists (a database's
    // journal files) to the aside name + the same companion. The aside path, or nothing when
    // `path` itself could not be renamed.
    static std::optional<std::string> MoveAside(const std::string& path,
                                                std::initializer_list<std::string_view> companions = {});
};
