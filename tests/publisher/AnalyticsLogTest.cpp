/*
 * Checks that analytics records reach their file once and whole, through failed writes, a full
 * queue and a file at its size limit. Send queues a record and Flush appends the queue to the file
 * store of the current Services scope. AnalyticsLog is one instance for the whole process, so
 * records left by one test would show up in the next unless they are flushed first.
 */
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DiskDataFiles.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryDataFiles.h"
#include "engine/platform/Services.h"
#include "publisher/AnalyticsLog.h"
#include "support/FileSizeLimit.h"
#include "support/GameProcess.h"

namespace
{
Services::Backends Files(IDataFiles& files)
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
        // Five more than the queue holds, so records 0 to 4 are pushed out and record 5 is the
        // oldest left. The flush every 1000 records fails again and again, yet the failure is
        // logged once.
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
    // Keeps the first line and passes over the others while they are counted.
    for (std::string line; std::getline(lines, line); ++count)
        first = count == 0 ? line : first;
    EXPECT_EQ(count, AnalyticsLog::MaxPending);
    EXPECT_EQ(first, "{\"n\":5}") << "the five oldest went";
}

TEST(AnalyticsLogTest, AFileGrownToItsBoundBecomesTheOlderOneAndANewFileStarts)
{
    AnalyticsLog& analytics = AnalyticsLog::GetInstance();
    MemoryDataFiles files;
    const Services::Scope scope(Files(files));
    analytics.Flush();
    // One byte short of the bound, and an older file from before.
    const std::string nearlyFull(AnalyticsLog::MaxFileBytes - 1, 'x');
    files.Files[AnalyticsLog::FileName] = nearlyFull;
    files.Files[AnalyticsLog::OlderFileName] = "{\"oldest\":0}\n";

    analytics.Send("{\"n\":1}");
    analytics.Flush();
    EXPECT_EQ(files.Files.at(AnalyticsLog::FileName), nearlyFull + "{\"n\":1}\n") << "below the bound the file grows";
    EXPECT_EQ(files.Files.at(AnalyticsLog::OlderFileName), "{\"oldest\":0}\n");

    analytics.Send("{\"n\":2}");
    analytics.Flush();
    EXPECT_EQ(files.Files.at(AnalyticsLog::FileName), "{\"n\":2}\n") << "the batch starts the new file";
    EXPECT_EQ(files.Files.at(AnalyticsLog::OlderFileName), nearlyFull + "{\"n\":1}\n") << "the full one replaced the oldest";
    EXPECT_EQ(files.Files.size(), 2u) << "and no third is kept";
}

namespace
{
namespace fs = std::filesystem;
} // namespace

TEST(AnalyticsLogTest, AWriteCutShortLeavesNoTornRecordAndNoRecordTwice)
{
    AnalyticsLog& analytics = AnalyticsLog::GetInstance();
    // On a real disk, because the size limit below works on real files. The process id keeps test
    // processes that run side by side apart.
    const fs::path directory = fs::temp_directory_path() / ("ropeline-analytics-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    DiskDataFiles files(directory.string());
    files.SetDurable(false);
    const Services::Scope scope(Files(files));
    const std::string path = files.PathOf(AnalyticsLog::FileName);
    analytics.Send("{\"n\":0}");
    analytics.Flush();
    const std::string before = GameProcess::ReadText(path);
    // Just the end is compared, since records queued by earlier tests may stand before this one.
    ASSERT_EQ(before.substr(before.size() - 8), "{\"n\":0}\n");

    LogCapture log;
    for (int n = 1; n <= 20; ++n)
        analytics.Send("{\"n\":" + std::to_string(n) + "}");
    {
        // Room for two records and a half.
        const FileSizeLimit full(before.size() + 20);
        analytics.Flush();
    }
    // The failed batch stays queued as a whole. Were the two records that fitted left in the file,
    // the next flush would write them a second time.
    EXPECT_EQ(GameProcess::ReadText(path), before) << "the part written is taken back";
    EXPECT_EQ(log.ErrorCount(), 1);

    analytics.Flush();
    std::string expected = before;
    for (int n = 1; n <= 20; ++n)
        expected += "{\"n\":" + std::to_string(n) + "}\n";
    EXPECT_EQ(GameProcess::ReadText(path), expected) << "each record once, whole, in order";
    fs::remove_all(directory);
}
