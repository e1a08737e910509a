#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryDataFiles.h"
#include "engine/platform/Services.h"
#include "publisher/AnalyticsLog.h"

namespace
{
Services::Backends Files(MemoryDataFiles& files)
{
    Services::Backends backends;
    backends.Files = &files;
    return backends;
}
} // namespace

TEST(AnalyticsLogTest, RecordsThatCannotBeWrittenAreKeptUpToALimitOldestDroppedFirst)
{
    AnalyticsLog& analytics = AnalyticsLog::GetInstance();
    {
        // Whatever earlier tests of this process left queued goes first.
        MemoryDataFiles earlier;
        const Services::Scope scope(Files(earlier));
        analytics.Flush();
    }
    LogCapture log;
    MemoryDataFiles full;
    full.IsWritable = false;
    {
        const Services::Scope scope(Files(full));
        for (std::size_t i = 0; i < AnalyticsLog::MaxPending + 5; ++i)
        {
            analytics.Send("{\"n\":" + std::to_string(i) + "}");
            if (i % 1000 == 0)
                analytics.Flush();
        }
    }
    EXPECT_EQ(log.ErrorCount(), 2) << "the failed write and the dropping, each said once";

    MemoryDataFiles working;
    const Services::Scope scope(Files(working));
    analytics.Flush();
    std::istringstream lines(working.Files.at(AnalyticsLog::FileName));
    std::size_t count = 0;
    std::string first;
    for (std::string line; std::getline(lines, line); ++count)
        first = count == 0 ? line : first;
    EXPECT_EQ(count, AnalyticsLog::MaxPending);
    EXPECT_EQ(first, "{\"n\":5}") << "the five oldest went";
}
