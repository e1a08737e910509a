/*
 * Checks how the log treats text that could upset it and a file it can no longer write. One test
 * compares quoted strings with a table of expected results. The other points the process's default
 * spdlog logger at a temporary file, makes writes to that file fail, and then reads back both the
 * file and what went to standard error. It changes process-wide state, the default logger and
 * descriptor 2, so it restores both before it looks at what was captured.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "engine/platform/Log.h"
#include "engine/platform/LogSetup.h"
#include "support/FileSizeLimit.h"
#include "support/GameProcess.h"

TEST(LogTest, QuotedTextCanNeitherForgeALineNorFloodTheLog)
{
    // Exactly as long as the longest text quoted whole, so the cases can stand on the limit and
    // one byte past it.
    const std::string cut(Log::MaxQuoted, 'a');
    // The nul case passes its length, 8, because a plain literal would end at the zero byte. The
    // C1 literal is split since a hex escape takes in all hex digits that follow: \x9b31 would be
    // a single number.
    const struct
    {
        std::string Text;
        // The cap counts the text alone: MaxQuoted + 1 bytes come out as MaxQuoted bytes plus
        // three dots and two quotes.
        std::string Quoted;
    } cases[] = {
        {"plain text", "'plain text'"},
        {"", "''"},
        {"one\n[12:00:00.000] [error] forged", "'one\\n[12:00:00.000] [error] forged'"},
        {"cr\rtab\t", "'cr\\rtab\\t'"},
        {"\x1b[2Jwiped", "'\\x1b[2Jwiped'"},
        {std::string("nul\0del\x7f", 8), "'nul\\x00del\\x7f'"},
        {"back\\slash 'quote'", "'back\\\\slash \\'quote\\''"},
        {"C1 \xc2\x9b" "31m", "'C1 \\u009b31m'"},
        {"caf\xc3\xa9 \xe2\x82\xac", "'caf\xc3\xa9 \xe2\x82\xac'"},
        {cut, "'" + cut + "'"},
        {cut + "b", "'" + cut + "...'"},
        // Never half a character: the cut moves back to the start of the euro sign.
        {std::string(Log::MaxQuoted - 1, 'a') + "\xe2\x82\xac", "'" + std::string(Log::MaxQuoted - 1, 'a') + "...'"},
        {std::string(200000, 'x'), "'" + std::string(Log::MaxQuoted, 'x') + "...'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::Quoted(c.Text), c.Quoted) << c.Text.substr(0, 40);
}

TEST(LogTest, ALogFileThatStopsTakingEntriesCostsOneLineOnStandardErrorAndTheLogGoesOnThere)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ropeline-log-" + std::to_string(::getpid()) + ".txt")).string();
    const auto previous = spdlog::default_logger();
    // Standard error into a pipe, which no file size limit cuts short (gtest's capture is a file).
    int errors[2];
    // Nothing reads the pipe until the entries are written, so together they must fit in its
    // buffer.
    ASSERT_EQ(::pipe(errors), 0);
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    ASSERT_TRUE(LogSetup::ToStandardError(path));
    Log::Info("kept in the file");
    {
        // The disk is full from here on.
        const FileSizeLimit full(std::filesystem::file_size(path));
        // The limit equals the file's size at this point, so an appended entry would grow the file
        // past it and fails.
        Log::Info("first entry past the full disk");
        Log::Error("second entry past the full disk");
    }
    Log::Info("after the disk has room again");
    spdlog::set_default_logger(previous);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    ::close(errors[1]);
    std::string printed;
    char buffer[4096];
    // The read returns 0 only once no write end is open, which is why both errors[1] and its copy
    // on descriptor 2 had to go first.
    for (ssize_t got = 0; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(got));
    ::close(errors[0]);

    const std::string file = GameProcess::ReadText(path);
    EXPECT_TRUE(file.find("] [info] The log of process ") != std::string::npos &&
                file.find("kept in the file") != std::string::npos)
        << "the file's first entry, and the next: " << file;
    EXPECT_EQ(file.find("past the full disk"), std::string::npos) << file;
    EXPECT_EQ(file.find("room again"), std::string::npos) << "a file that failed gets no more: " << file;
    const std::string failed = "] [error] Log file " + Log::Quoted(path) + " cannot be written (File too large)";
    const std::size_t told = printed.find(failed);
    EXPECT_NE(told, std::string::npos) << printed;
    // If the line was not found at all, told + 1 wraps round to 0 and this search covers the whole
    // text again.
    EXPECT_EQ(printed.find(failed, told + 1), std::string::npos) << "told once: " << printed;
    for (const char* entry : {"kept in the file", "first entry past", "second entry past", "room again"})
        EXPECT_NE(printed.find(entry), std::string::npos) << "standard error has every entry: " << entry;
    std::filesystem::remove(path);
}
