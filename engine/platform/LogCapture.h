#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog
{
class logger;
}

// Tests only: while alive, the platform log goes into this list instead of standard error.
// Restores the previous logger when destroyed.
class LogCapture
{
public:
    struct Entry
    {
        bool IsError = false;
        std::string Text;
    };

    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<Entry>& Entries() const;
    std::vector<std::string> Texts() const;
    // True if some entry's text contains `fragment`.
    bool Contains(std::string_view fragment) const;
    int ErrorCount() const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink;
    std::shared_ptr<spdlog::logger> previous;
};
