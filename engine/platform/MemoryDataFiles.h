#pragma once

#include <map>
#include <string>

#include "engine/platform/IDataFiles.h"

// The data directory kept in memory, for tests. Writes and moves can be refused, as in a
// directory the game may not change (read only for the run).
class MemoryDataFiles : public IDataFiles
{
public:
    std::string PathOf(std::string_view fileName) const override { return "memory/" + std::string(fileName); }
    std::optional<std::string> Read(std::string_view fileName, std::size_t maxBytes) override;
    bool IsReadOnly() const override { return !IsWritable; }
    bool Exists(std::string_view fileName) const override { return Files.contains(fileName); }
    bool Write(std::string_view fileName, std::string_view text) override;
    bool Append(std::string_view fileName, std::string_view text) override;
    std::optional<std::string> MoveAside(std::string_view fileName) override;
    bool RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes) override;

    bool IsWritable = true;
    std::map<std::string, std::string, std::less<>> Files;
};
