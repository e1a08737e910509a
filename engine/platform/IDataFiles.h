#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file text read and write in the application's persistent data directory. File
// names are plain names (no directory part); anything else is refused.
class IDataFiles
{
public:
    virtual ~IDataFiles() = default;

    // The full path `fileName` stands for: the directory, "/", the name.
    virtual std::string PathOf(std::string_view fileName) const = 0;
    // The whole text of the file, or nothing when it is missing, unreadable, or larger than
    // maxBytes (which also costs one error line: outside input is capped before parsing).
    virtual std::optional<std::string> Read(std::string_view fileName, std::size_t maxBytes) = 0;
    // Whether the directory is read only for this run by design (the game does not own it):
    // every write, append and move is refused, and the game keeps what it plays in memory.
    // A write refused while this is false failed (a full disk, say).
    virtual bool IsReadOnly() const = 0;
    // Whether anything stands at that name: a file, a directory, a link (even one that leads
    // nowhere). Tells a file not written yet from one that cannot be read.
    virtual bool Exists(std::string_view fileName) const = 0;
    // Replaces the whole file. Never leaves a truncated file behind: the text goes to a
    // temporary file beside it, is flushed to disk, and is renamed over the old one. Returns
    // false, the old file untouched, when that cannot be done.
    virtual bool Write(std::string_view fileName, std::string_view text) = 0;
    // Adds `text` at the end of the file, creating it if needed: all of it or, returning
    // false, none (a write cut short, by a full disk say, is taken back), so a line-by-line
    // file never holds half a line that a retry would then write again.
    virtual bool Append(std::string_view fileName, std::string_view text) = 0;
    // Keeps a file the game cannot read out of the way of its next write: renames it to
    // "<fileName>.corrupt-<seconds since epoch>" beside it (with a counter after it when an
    // earlier move took that name: see CorruptFile) and returns that name. Nothing, the file
    // untouched, when there is none or the directory cannot be changed.
    virtual std::optional<std::string> MoveAside(std::string_view fileName) = 0;
    // When the file holds at least `bytes` bytes, renames it to `newName`, replacing what
    // stands there, and returns true; otherwise, or when that cannot be done, changes nothing.
    virtual bool RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes) = 0;

    // A name with no directory part, not "." or "..", no NUL.
    static bool IsPlainFileName(std::string_view fileName)
    {
        return !fileName.empty() && fileName != "." && fileName != ".." &&
               fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    }
};
