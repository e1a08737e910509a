/*
 * Swaps spdlog's default logger for one whose only sink is a list, and puts the old one back at
 * the end. What the default logger receives in between lands in the list in order, and the queries
 * read that same list. Captures may nest if they end in the reverse order of their start.
 */
#include "engine/platform/LogCapture.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<Entry> Entries;

protected:
    // Runs with base_sink's mutex held. The payload is only a view, so the text is copied;
    // critical entries count as errors too.
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        Entries.push_back({message.level >= spdlog::level::err, std::string(message.payload.begin(), message.payload.end())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink(std::make_shared<Sink>()), previous(spdlog::default_logger())
{
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
}

LogCapture::~LogCapture()
{
    spdlog::set_default_logger(previous);
}

// The live list, not a copy: later entries extend it and Clear empties it.
const std::vector<LogCapture::Entry>& LogCapture::Entries() const
{
    return sink->Entries;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::vector<std::string> texts;
    for (const Entry& entry : sink->Entries)
        texts.push_back(entry.Text);
    return texts;
}

bool LogCapture::Contains(std::string_view fragment) const
{
    return std::any_of(sink->Entries.begin(), sink->Entries.end(),
                       [fragment](const Entry& entry) { return entry.Text.find(fragment) != std::string::npos; });
}

int LogCapture::ErrorCount() const
{
    return static_cast<int>(
        std::count_if(sink->Entries.begin(), sink->Entries.end(), [](const Entry& entry) { return entry.IsError; }));
}

void LogCapture::Clear()
{
    sink->Entries.clear();
}
