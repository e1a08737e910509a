#pragma once

#include <functional>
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
    // "<name>.corrupt-<seconds since epoch>", or, when `isTaken` says that one is already
    // there (a move earlier in the same second), "<name>.corrupt-<seconds>-2", "-3", ...:
    // the first that is not taken, so no move ever replaces another.
    static std::string AsideName(std::string_view name,
                                 const std::function<bool(const std::string&)>& isTaken);
    // Renames `path` to AsideName(path) and each `path` + companion that exists (a database's
    // journal files) to the aside name + the same companion; an aside name is taken when
    // anything stands at it or at one of its companions' names. Whatever stands at `path`
    // moves, a directory or a link included (never what a link leads to). The aside path, or
    // nothing when `path` itself could not be renamed. Only the directory's owner moves files
    // there, so no other program takes the name between its choice and the rename.
    static std::optional<std::string> MoveAside(const std::string& path,
                                                std::initializer_list<std::string_view> companions = {});
};
