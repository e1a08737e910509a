#include "engine/platform/DiskDataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/CorruptFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFile.h"

namespace
{
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here only weakens durability, not correctness.
void SyncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

DiskDataFiles::DiskDataFiles(std::string directoryPath) : directory(std::move(directoryPath))
{
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    usable = std::filesystem::is_directory(directory, error) && ::access(directory.c_str(), W_OK) == 0;
    if (!usable)
        Log::Error("Data directory " + Log::Quoted(directory) + " cannot be written; nothing will be kept after this run");
}

std::string DiskDataFiles::PathOf(std::string_view fileName) const
{
    return directory + "/" + std::string(fileName);
}

bool DiskDataFiles::Exists(std::string_view fileName) const
{
    if (!IsPlainFileName(fileName))
        return false;
    std::error_code error;
    // The name itself, not what a link there leads to.
    return std::filesystem::symlink_status(PathOf(fileName), error).type() != std::filesystem::file_type::not_found &&
           !error;
}

std::optional<std::string> DiskDataFiles::Read(std::string_view fileName, std::size_t maxBytes)
{
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    const std::string path = PathOf(fileName);
    std::string problem;
    auto text = TextFile::Read(path, maxBytes, problem);
    // A missing file is the ordinary first-run case; the caller decides what to say of it.
    if (!text && problem != "missing")
        Log::Error("File " + Log::Quoted(path) + " is not read: " + problem);
    return text;
}

bool DiskDataFiles::Write(std::string_view fileName, std::string_view text)
{
    if (!usable || !IsPlainFileName(fileName))
        return false;
    const std::string path = PathOf(fileName);
    // A new file of a name nobody can have planted (a link there would be written through):
    // mkostemp creates it exclusively, and the rename replaces whatever stands at `path`
    // itself, a link included, never what it points to.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && (!durable || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    if (durable)
        SyncDirectory(directory);
    return true;
}

bool DiskDataFiles::Append(std::string_view fileName, std::string_view text)
{
    if (!usable || !IsPlainFileName(fileName))
        return false;
    // Never through a link: one planted in the data directory would aim the append elsewhere.
    const int fd = ::open(PathOf(fileName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    const off_t start = ::lseek(fd, 0, SEEK_END);
    const bool written = start >= 0 && WriteAll(fd, text);
    // A write cut short leaves the file as it was, not with the text's first part.
    if (!written && start >= 0)
        static_cast<void>(::ftruncate(fd, start));
    return ::close(fd) == 0 && written;
}

std::optional<std::string> DiskDataFiles::MoveAside(std::string_view fileName)
{
    if (!usable || !IsPlainFileName(fileName))
        return std::nullopt;
    // The rename moves whatever stands at the name, a link included, never what it points to.
    const auto aside = CorruptFile::MoveAside(PathOf(fileName));
    if (!aside)
        return std::nullopt;
    if (durable)
        SyncDirectory(directory);
    return std::filesystem::path(*aside).filename().string();
}

bool DiskDataFiles::RenameIfAtLeast(std::string_view fileName, std::string_view newName, std::size_t bytes)
{
    if (!usable || !IsPlainFileName(fileName) || !IsPlainFileName(newName))
        return false;
    struct stat status = {};
    // The name itself, as Append writes it: a link there is no file of ours.
    if (::lstat(PathOf(fileName).c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) < bytes)
        return false;
    if (std::rename(PathOf(fileName).c_str(), PathOf(newName).c_str()) != 0)
        return false;
    if (durable)
        SyncDirectory(directory);
    return true;
}
