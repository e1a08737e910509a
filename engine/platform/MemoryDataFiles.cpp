/*
 * Keeps each file as one string in a map under its name, so a write or a move is a map update,
 * refused up front or done whole. The methods that change the map refuse while IsWritable is
 * false; Read ignores it.
 */
#include "engine/platform/MemoryDataFiles.h"

#include "engine/platform/CorruptFile.h"

std::optional<std::string> MemoryDataFiles::Read(std::string_view fileName, std::size_t maxBytes)
{
    const auto found = Files.find(fileName);
    // A file of exactly maxBytes bytes is still read.
    if (found == Files.end() || found->second.size() > maxBytes)
        return std::nullopt;
    return found->second;
}

bool MemoryDataFiles::Write(std::string_view fileName, std::string_view text)
{
    if (!IsWritable || !IsPlainFileName(fileName))
        return false;
    Files.insert_or_assign(std::string(fileName), std::string(text));
    return true;
}

bool MemoryDataFiles::Append(std::string_view fileName, std::string_view text)
{
    if (!IsWritable || !IsPlainFileName(fileName))
        return false;
    // A missing name gets an empty entry here, so the first append creates the file.
    Files[std::string(fileName)] += text;
    return true;
}

std::optional<std::string> MemoryDataFiles::MoveAside(std::string_view fileName)
{
    const auto found = Files.find(fileName);
    if (!IsWritable || found == Files.end())
        return std::nullopt;
    std::string aside =
        CorruptFile::AsideName(fileName, [this](const std::string& name) { return Files.contains(name); });
    // Inserting into a map leaves `found` valid for the erase that follows.
    Files.emplace(aside, std::move(found->second));
    Files.erase(found);
    return aside;
}

bool MemoryDataFiles::RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes)
{
    const auto found = Files.find(fileName);
    if (!IsWritable || !IsPlainFileName(newName) || found == Files.end() || found->second.size() < bytes)
        return false;
    // Taken out before the insert, so that renaming a file to its own name keeps its text.
    std::string text = std::move(found->second);
    Files.erase(found);
    Files.insert_or_assign(std::string(newName), std::move(text));
    return true;
}
