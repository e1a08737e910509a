#include "engine/platform/LogSetup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/platform/Log.h"

// Each entry goes to the file whole as it comes, nothing held back in a buffer. The first
// write that fails is told on standard error, in an entry of its own, and ends the file's log.
class LogSetup::FileSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    FileSink(int fd, std::string path) : fd(fd), path(std::move(path)) {}
    ~FileSink() override { ::close(fd); }

    bool HasFailed()
    {
        const std::lock_guard lock(mutex_);
        return failed;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        if (failed)
            return;
        spdlog::memory_buf_t entry;
        formatter_->format(message, entry);
        for (std::size_t written = 0; written < entry.size();)
        {
            const ssize_t wrote = ::write(fd, entry.data() + written, entry.size() - written);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
            {
                Fail(wrote < 0 ? std::strerror(errno) : "nothing was written");
                return;
            }
            written += static_cast<std::size_t>(wrote);
        }
    }
    void flush_() override {}

private:
    // The logger cannot be called from inside one of its sinks: the entry is formatted here
    // and written to standard error directly.
    void Fail(const std::string& why)
    {
        failed = true;
        const std::string text = "Log file " + Log::Quoted(path) + " cannot be written (" + why + ")";
        spdlog::memory_buf_t entry;
        formatter_->format(spdlog::details::log_msg(spdlog::string_view_t(), spdlog::level::err, text), entry);
        std::fwrite(entry.data(), 1, entry.size(), stderr);
        std::fflush(stderr);
    }

    int fd;
    std::string path;
    bool failed = false;
};

namespace
{
constexpr const char* EntryPattern = "[%H:%M:%S.%e] [%l] %v";

void LogTo(std::vector<spdlog::sink_ptr> sinks)
{
    auto logger = std::make_shared<spdlog::logger>("ropeline", sinks.begin(), sinks.end());
    logger->set_pattern(EntryPattern);
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
}
} // namespace

bool LogSetup::ToStandardError(const std::string& filePath)
{
    const auto standardError = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    LogTo({standardError});
    if (filePath.empty())
        return true;

    // Made if missing, in a directory that must be there: a mistyped path makes nothing.
    const int fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
    {
        Log::Error("Log file " + Log::Quoted(filePath) + " cannot be opened (" + std::strerror(errno) + ")");
        return false;
    }
    const auto file = std::make_shared<FileSink>(fd, filePath);
    file->set_pattern(EntryPattern);
    // The first entry, in the file alone, finds out at once whether it takes any.
    file->log(spdlog::details::log_msg(spdlog::string_view_t(), spdlog::level::info,
                                       "The log of process " + std::to_string(::getpid())));
    if (file->HasFailed())
        return false;
    LogTo({standardError, file});
    return true;
}
