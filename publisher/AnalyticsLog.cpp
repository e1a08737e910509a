/*
 * Collects analytics records in memory and appends them to a file in batches. Send puts each
 * record in two queues: one waits for Flush, the other keeps the latest for display. One mutex
 * guards both queues, the counters and the report flags.
 */
#include "publisher/AnalyticsLog.h"

#include <chrono>

#include "engine/platform/IDataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"

namespace
{
double SecondsSinceStart()
{
    // Set on the first call, so times count from the first record sent.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

AnalyticsLog& AnalyticsLog::GetInstance()
{
    static AnalyticsLog instance;
    return instance;
}

void AnalyticsLog::Send(std::string record)
{
    const std::lock_guard lock(mutex);
    if (pending.size() >= MaxPending)
    {
        // A file that cannot be written for hours must not take the memory with it.
        if (!overflowReported)
            Log::Error("Analytics cannot be written and " + std::to_string(MaxPending) +
                       " records wait; the oldest are dropped");
        // Stays set until a flush succeeds, so one long outage logs this once.
        overflowReported = true;
        pending.pop_front();
    }
    if (recent.size() >= RecentCount)
        recent.pop_front();
    // Copied here first, because the next line moves the record away.
    recent.push_back({SecondsSinceStart(), record});
    pending.push_back(std::move(record));
    ++sent;
}

std::vector<AnalyticsLog::Sent> AnalyticsLog::Recent() const
{
    const std::lock_guard lock(mutex);
    // Reverse iterators put the newest record first.
    return {recent.rbegin(), recent.rend()};
}

std::uint64_t AnalyticsLog::SentCount() const
{
    const std::lock_guard lock(mutex);
    return sent;
}

std::uint64_t AnalyticsLog::BatchCount() const
{
    const std::lock_guard lock(mutex);
    return batches;
}

void AnalyticsLog::Flush()
{
    // Held through the file write, so no record can slip in between building the batch and
    // clearing the queue.
    const std::lock_guard lock(mutex);
    if (pending.empty())
        return;
    std::string batch;
    for (const std::string& record : pending)
        batch.append(record).append("\n");
    IDataFiles& files = Services::Files();
    // A full file makes way before the batch, which starts the new one.
    files.RenameIfAtLeast(FileName, OlderFileName, MaxFileBytes);
    if (!files.Append(FileName, batch))
    {
        if (!failureReported)
            Log::Error("Analytics cannot be written to " + Log::Quoted(files.PathOf(FileName)) +
                       "; they are kept until they can");
        failureReported = true;
        return;
    }
    pending.clear();
    failureReported = false;
    overflowReported = false;
    ++batches;
}
