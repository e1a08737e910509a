/*
 * Feeds ScriptReader from a real FIFO and then offers it paths that hold no script. The first test
 * keeps one reader through silence, half a line, several lines in one write and the writer's
 * close. Text left over from one step is used by the next, so the steps cannot change places. The
 * callback given to Next ends a wait by returning true, yet a line that is already complete is
 * still handed out.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/ScriptReader.h"

namespace
{
using eRead = ScriptReader::eRead;

std::string TemporaryPath(const std::string& name)
{
    // The process id keeps test processes that run side by side off each other's paths.
    return (std::filesystem::temp_directory_path() / ("ropeline-script-" + std::to_string(::getpid()) + "-" + name)).string();
}
} // namespace

TEST(ScriptReaderTest, LinesComeAsTheWriterWritesThemAndAWaitForMoreEndsWhenTheCallerStops)
{
    const std::string fifo = TemporaryPath("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string problem;
    const auto reader = ScriptReader::Open(fifo, problem);
    ASSERT_NE(reader, nullptr) << "a FIFO opens before its writer comes: " << problem;
    // Opening a FIFO for writing blocks until it has a reader, so the reader must be opened first.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const auto write = [&](const std::string& text) {
        ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };

    std::string line;
    int asked = 0;
    const auto stopOnSecondAsk = [&] { return ++asked == 2; };
    EXPECT_EQ(reader->Next(line, stopOnSecondAsk), eRead::STOPPED) << "a silent writer holds nothing up for ever";
    EXPECT_EQ(asked, 2) << "the wait asked as it went, and ended when told";

    write("fra");
    EXPECT_EQ(reader->Next(line, [] { return true; }), eRead::STOPPED) << "half a line is no line";
    // This completes "fra", brings one whole line and leaves "ta" for the last write to finish.
    write("mes 2\nwait 1\nta");
    EXPECT_EQ(reader->Next(line, [] { return true; }), eRead::LINE);
    EXPECT_EQ(line, "frames 2") << "the half kept, and the rest of it joined";
    EXPECT_EQ(reader->Next(line, [] { return true; }), eRead::LINE);
    EXPECT_EQ(line, "wait 1");
    write("p");
    ::close(writer);
    EXPECT_EQ(reader->Next(line, [] { return false; }), eRead::LINE);
    EXPECT_EQ(line, "tap") << "the last line needs no line break";
    EXPECT_EQ(reader->Next(line, [] { return false; }), eRead::END);
    std::filesystem::remove(fifo);
}

TEST(ScriptReaderTest, WhatHoldsNoScriptIsRefusedAtOpening)
{
    std::string problem;
    EXPECT_EQ(ScriptReader::Open(TemporaryPath("missing"), problem), nullptr);
    EXPECT_EQ(problem, "No such file or directory");
    EXPECT_EQ(ScriptReader::Open(std::filesystem::temp_directory_path().string(), problem), nullptr);
    EXPECT_EQ(problem, "it is a directory") << "a directory opens, and would read as an empty script";
}
