#pragma once

#include <string>

#include "engine/platform/IDataFiles.h"

// The data directory on disk, taken for one game for as long as this object lives. One game
// owns a directory at a time: it holds the directory locked, and it alone changes anything
// there. A game that cannot own it reads what is saved and changes nothing; a game that finds
// the directory held by another is refused (the caller stops it before it reads anything).
class DiskDataFiles : public IDataFiles
{
public:
    // What this game may do with the directory.
    enum class eAccess
    {
        // This game alone writes here.
        OWNED,
        // The saved files are read, and nothing is written, renamed or removed.
        READ_ONLY,
        // Another game owns the directory: this one must not start on it.
        HELD,
    };

    // Creates the directory if it is missing and takes it: owned when it can be written and
    // no other game holds it; read only (after one error line) when it cannot be written;
    // held when another game has it. Readers share the directory with each other, an owner
    // with no one. Links in `directory` (it, or a parent, a link) are followed; at the game's
    // own file names inside it, none is: no read, write or append goes through one.
    explicit DiskDataFiles(std::string directory);
    DiskDataFiles(const DiskDataFiles&) = delete;
    DiskDataFiles& operator=(const DiskDataFiles&) = delete;
    ~DiskDataFiles() override;

    // The directory as it was resolved when taken: absolute, with no link in it (when it
    // could be resolved), so PathOf names a file through no link but one at its own name.
    const std::string& Directory() const { return directory; }
    eAccess Access() const { return access; }
    // The one gate of every change to the directory's files: Write, Append, MoveAside,
    // RenameIfAtLeast and RemoveStaleTemporaries ask here first, and so must anything added
    // that writes, renames or removes a file there. Only an owner changes anything.
    bool IsWritable() const { return access == eAccess::OWNED; }
    // From now on the directory is read only for this game, with one error line giving
    // `why`: a game whose preference store cannot be written must not write the rest of its
    // saves either, or the two would no longer match. Others may read it meanwhile.
    void KeepReadOnly(const std::string& why);
    // Removes the temporaries of writes that never finished (a game killed during one). Only
    // an owner does it: no other game can be writing meanwhile.
    void RemoveStaleTemporaries();
    // Off: writes still replace files whole, but are not synced to the disk first; for a
    // directory that is thrown away after the run, where no crash can leave anything to keep.
    void SetDurable(bool durable) { this->durable = durable; }

    bool IsReadOnly() const override { return !IsWritable(); }
    std::string PathOf(std::string_view fileName) const override;
    // A link at the name is not read (one error line): what it leads to is not the game's.
    std::optional<std::string> Read(std::string_view fileName, std::size_t maxBytes) override;
    bool Exists(std::string_view fileName) const override;
    // Whether a link stands at that name (one that leads nowhere included).
    bool IsLink(std::string_view fileName) const;
    bool Write(std::string_view fileName, std::string_view text) override;
    bool Append(std::string_view fileName, std::string_view text) override;
    std::optional<std::string> MoveAside(std::string_view fileName) override;
    bool RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes) override;

private:
    std::string directory;
    eAccess access = eAccess::READ_ONLY;
    // The directory itself, opened to hold its lock; -1 when it has none.
    int lock = -1;
    bool durable = true;
};
