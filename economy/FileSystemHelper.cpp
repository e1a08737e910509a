/*
 * Passes whole-file saves, reads and set-asides to the platform's file service and logs the
 * outcome. No call throws a failure of its own: Save reports by its bool, Read by an empty
 * optional, MoveAside by its log line alone.
 */
#include "economy/FileSystemHelper.h"

#include "engine/platform/IDataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"

namespace Utility
{
bool FileSystemHelper::Save(std::string_view data, std::string_view fileName)
{
    IDataFiles& files = Services::Files();
    Log::Info("Data saved in:" + Log::Quoted(files.PathOf(fileName)));
    if (files.Write(fileName, data))
        return true;
    Log::Error("SAVE ERROR");
    // Reached after the error line: a failed write still counts as kept when the directory is
    // read-only.
    return files.IsReadOnly();
}

std::optional<std::string> FileSystemHelper::Read(std::string_view fileName)
{
    IDataFiles& files = Services::Files();
    Log::Info("Data read in:" + Log::Quoted(files.PathOf(fileName)));
    auto text = files.Read(fileName, MaxFileBytes);
    if (!text)
    {
        // A file not written yet (a first start) is no fault; one that is there and cannot be
        // read is.
        if (files.Exists(fileName))
            Log::Error("READ ERROR");
        else
            Log::Info("READ ERROR");
    }
    return text;
}

void FileSystemHelper::MoveAside(std::string_view fileName)
{
    IDataFiles& files = Services::Files();
    if (!files.Exists(fileName))
        return;
    // Taken before the move, so both messages name where the file stood.
    const std::string path = files.PathOf(fileName);
    if (const auto aside = files.MoveAside(fileName))
        Log::Error("File " + Log::Quoted(path) + " holds nothing the game can read; moved aside to " +
                   Log::Quoted(files.PathOf(*aside)));
    else
        Log::Error("File " + Log::Quoted(path) + " holds nothing the game can read and cannot be moved aside");
}
} // namespace Utility
