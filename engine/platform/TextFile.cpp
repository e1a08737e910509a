#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

std::optional<std::string> TextFile::Read(const std::string& path, std::size_t maxBytes, std::string& problem,
                                          eLinkAtName linkAtName)
{
    // Without waiting: a FIFO at the name opens at once, to be refused below as no file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK |
                                            (linkAtName == eLinkAtName::REFUSED ? O_NOFOLLOW : 0));
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            problem = "missing";
        else if (errno == ELOOP && linkAtName == eLinkAtName::REFUSED)
            problem = "a link, and the game follows none there";
        else
            problem = "cannot be read";
        return std::nullopt;
    }
    // What was opened, not what the name says meanwhile.
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(fd);
        problem = "not a regular file";
        return std::nullopt;
    }
    // The size is what the reading finds, never what the file system says: a file of /proc
    // says 0 and holds megabytes. One byte past the cap tells that there is more.
    std::string text;
    std::array<char, 16384> chunk;
    ssize_t got = 0;
    while (text.size() <= maxBytes)
    {
        got = ::read(fd, chunk.data(), std::min(chunk.size(), maxBytes + 1 - text.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (got < 0)
    {
        problem = "cannot be read";
        return std::nullopt;
    }
    if (text.size() > maxBytes)
    {
        problem = "more than the " + std::to_string(maxBytes) + " bytes allowed";
        return std::nullopt;
    }
    return text;
}
