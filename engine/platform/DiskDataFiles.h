#pragma once

#include <string>

#include "engine/platform/IDataFiles.h"

// The data directory on disk.
class DiskDataFiles : public IDataFiles
{
public:
    // Creates the directory if it is missing; if that fails the error is logged once and
    // every later write fails (reads find nothing), while the game goes on.
    explicit DiskDataFiles(std::string directory);

    const std::string& Directory() const { return directory; }
    bool IsUsable() const { return usable; }
    // Off: writes still replace files whole, but are not synced to the disk first; for a
    // directory that is thrown away after the run, where no crash can leave anything to keep.
    void SetDurable(bool durable) { this->durable = durable; }

    std::string PathOf(std::string_view fileName) const override;
    std::optional<std::string> Read(std::string_view fileName, std::size_t maxBytes) override;
    bool Exists(std::string_view fileName) const override;
    bool Write(std::string_view fileName, std::string_view text) override;
    bool Append(std::string_view fileName, std::string_view text) override;
    std::optional<std::string> MoveAside(std::string_view fileName) override;
    bool RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes) override;

private:
    std::string directory;
    bool usable = false;
    bool durable = true;
};
