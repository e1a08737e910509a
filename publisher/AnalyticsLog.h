#pragma once

#include <cstddef>
#include <deque>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Where the publisher's analytics go: one JSON object per line in analytics.jsonl in the data
// directory, in the order sent. Lines are buffered and appended in batches, so sending costs
// the frame nothing; Flush writes the batch (the SDK core flushes every few seconds, the game
// at exit). Safe to call from any thread: the app-analytics SDK may report from a worker.
class AnalyticsLog
{
public:
    static constexpr const char* FileName = "analytics.jsonl";
    // A file grown to MaxFileBytes becomes OlderFileName, replacing the one before, and a new
    // file starts: at most two are kept, however long the game is played.
    static constexpr const char* OlderFileName = "analytics.1.jsonl";
    static constexpr std::size_t MaxFileBytes = std::size_t{8} * 1024 * 1024;
    // Records kept while they cannot be written; the oldest go first beyond it.
    static constexpr std::size_t MaxPending = 10000;

    static AnalyticsLog& GetInstance();

    // Queues one record (a compact JSON object, without the line break).
    void Send(std::string record);
    // Appends the queued records to the file, all of them or none. A failed write keeps them
    // for the next flush and is logged once.
    void Flush();

    // Records sent, and batches appended to the file, since the start.
    std::uint64_t SentCount() const;
    std::uint64_t BatchCount() const;

    // The records sent last, for the designer's overlay.
    static constexpr std::size_t RecentCount = 200;
    struct Sent
    {
        // Seconds since the program began, on the system's steady clock.
        double Seconds = 0.0;
        std::string Record;
    };
    // At most RecentCount, newest first.
    std::vector<Sent> Recent() const;

private:
    mutable std::mutex mutex;
    std::deque<std::string> pending;
    std::deque<Sent> recent;
    bool failureReported = false;
    bool overflowReported = false;
    std::uint64_t sent = 0;
    std::uint64_t batches = 0;
};
