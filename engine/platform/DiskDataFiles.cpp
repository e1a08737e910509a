#include "engine/platform/DiskDataFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/CorruptFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFile.h"

namespace
{
// A write's temporary is the file's name, this mark, and the six characters mkostemp puts in
// place of the X's.
constexpr std::string_view TemporaryMark = ".tmp-";
constexpr std::string_view TemporaryUnique = "XXXXXX";

bool IsTemporaryName(std::string_view name)
{
    const std::size_t tail = TemporaryMark.size() + TemporaryUnique.size();
    if (name.size() <= tail || name.substr(name.size() - tail, TemporaryMark.size()) != TemporaryMark)
        return false;
    const std::string_view unique = name.substr(name.size() - TemporaryUnique.size());
    return std::all_of(unique.begin(), unique.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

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
    // Links on the way to the directory are the user's choice, and are followed here, once:
    // every file of the game is then named through a path with no link but, perhaps, at its
    // own name, where none is followed (the preference store refuses a link anywhere in its
    // path). Resolved once, the path stays the directory that was locked for the whole run.
    if (auto resolved = std::filesystem::canonical(directory, error); !error)
        directory = resolved.string();
    const bool writable = std::filesystem::is_directory(directory, error) && ::access(directory.c_str(), W_OK) == 0;
    // In the browser the directory is the page's own files in memory: nothing else reaches
    // them, and there is nothing to lock.
#ifndef __EMSCRIPTEN__
    // The lock is the directory's own (no file to make, or to find planted), taken on the
    // directory itself whatever path names it, and let go by the system when the game ends,
    // however it ends. An owner takes it alone, readers together.
    lock = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0 && ::flock(lock, (writable ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
    {
        if (errno == EWOULDBLOCK)
        {
            access = eAccess::HELD;
            return;
        }
        // A file system without locks: the preference store's own lock still keeps a second
        // game from owning the saves.
        ::close(lock);
        lock = -1;
    }
#endif
    if (!writable)
    {
        KeepReadOnly("it cannot be written");
        return;
    }
    access = eAccess::OWNED;
}

DiskDataFiles::~DiskDataFiles()
{
    if (lock >= 0)
        ::close(lock);
}

void DiskDataFiles::KeepReadOnly(const std::string& why)
{
    access = eAccess::READ_ONLY;
#ifndef __EMSCRIPTEN__
    // A reader no longer keeps other readers out.
    if (lock >= 0)
        ::flock(lock, LOCK_SH | LOCK_NB);
#endif
    Log::Error("Data directory " + Log::Quoted(directory) + " is read only for this run (" + why +
               "): the saved game is played from memory, and nothing there is changed");
}

void DiskDataFiles::RemoveStaleTemporaries()
{
    if (!IsWritable())
        return;
    std::error_code error;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    {
        // Files only, as mkostemp makes them: a link or a directory of such a name is not ours.
        std::error_code ignored;
        if (IsTemporaryName(entry.path().filename().string()) &&
            entry.symlink_status(ignored).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(entry.path(), ignored))
            ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) +
                  " temporary file(s) of writes that did not finish in " + Log::Quoted(directory));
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

bool DiskDataFiles::IsLink(std::string_view fileName) const
{
    std::error_code error;
    return IsPlainFileName(fileName) && std::filesystem::is_symlink(PathOf(fileName), error);
}

std::optional<std::string> DiskDataFiles::Read(std::string_view fileName, std::size_t maxBytes)
{
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    const std::string path = PathOf(fileName);
    std::string problem;
    auto text = TextFile::Read(path, maxBytes, problem, TextFile::eLinkAtName::REFUSED);
    // A missing file is the ordinary first-run case; the caller decides what to say of it.
    if (!text && problem != "missing")
        Log::Error("File " + Log::Quoted(path) + " is not read: " + problem);
    return text;
}

bool DiskDataFiles::Write(std::string_view fileName, std::string_view text)
{
    if (!IsWritable() || !IsPlainFileName(fileName))
        return false;
    const std::string path = PathOf(fileName);
    // A new file of a name nobody can have planted (a link there would be written through):
    // mkostemp creates it exclusively, and the rename replaces whatever stands at `path`
    // itself, a link included, never what it points to.
    std::string temporary = path + std::string(TemporaryMark) + std::string(TemporaryUnique);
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
    if (!IsWritable() || !IsPlainFileName(fileName))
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
    if (!IsWritable() || !IsPlainFileName(fileName))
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
    if (!IsWritable() || !IsPlainFileName(fileName) || !IsPlainFileName(newName))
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
