/*
 * Collects what a descriptor delivers in one buffer and hands it out line by line. Next first
 * looks for a line in what is already buffered; only when there is none does it drop the used
 * bytes, poll and read more. The position in the buffer and the end flag carry over from call to
 * call, so one read can serve many lines.
 */
#include "app/ScriptReader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<ScriptReader> ScriptReader::Open(const std::string& path, std::string& problem)
{
    if (path == "-")
        return std::unique_ptr<ScriptReader>(new ScriptReader(STDIN_FILENO, false));
    // Not blocking: opening a FIFO would otherwise wait, past any quit, for a writer to come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        problem = std::strerror(errno);
        return nullptr;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
    {
        // A directory opens, and reads as nothing.
        problem = S_ISDIR(info.st_mode) ? "it is a directory" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ScriptReader>(new ScriptReader(fd, true));
}

ScriptReader::ScriptReader(int fd, bool owned) : fd(fd), owned(owned) {}

ScriptReader::~ScriptReader()
{
    if (owned)
        ::close(fd);
}

ScriptReader::eRead ScriptReader::Next(std::string& line, const std::function<bool()>& stop)
{
    while (true)
    {
        const std::size_t lineBreak = pending.find('\n', begin + scanned);
        const std::size_t length = (lineBreak == std::string::npos ? pending.size() : lineBreak) - begin;
        if (length > MaxLineBytes)
            return eRead::TOO_LONG;
        if (lineBreak != std::string::npos || (ended && length > 0))
        {
            line.assign(pending, begin, length);
            // Steps over the line break too. With "tap\nwa" buffered, the first call returns "tap"
            // and leaves begin at 4.
            begin += lineBreak == std::string::npos ? length : length + 1;
            scanned = 0;
            return eRead::LINE;
        }
        if (ended)
            return eRead::END;
        // The unfinished line moves to the front and its length is remembered, so the next search
        // covers new bytes only: "wa" is kept with scanned at 2.
        scanned = length;
        pending.erase(0, begin);
        begin = 0;

        // A FIFO or a terminal may hold nothing for a long time: the wait asks `stop` as it
        // goes. A file is always ready.
        pollfd ready = {fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, StopCheckMilliseconds);
        if (polled < 0 && errno != EINTR)
        {
            problem = std::strerror(errno);
            return eRead::FAILED;
        }
        // A timeout and an interrupted poll both come here, so a signal gets its check of stop at
        // once.
        if (polled <= 0)
        {
            if (stop())
                return eRead::STOPPED;
            continue;
        }
        char buffer[16 * 1024];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
        {
            problem = std::strerror(errno);
            return eRead::FAILED;
        }
        // The loop goes round once more: a last line without a break is still returned, and the
        // call after it gives END.
        if (got == 0)
            ended = true;
        pending.append(buffer, static_cast<std::size_t>(got));
    }
}
