/*
 * Hands argument lists to the command-line parser within the test's own process and checks both
 * the options it returns and the text it prints. Parse is the way in: it puts a program name
 * before the words, captures standard error around the call, and ties a missing result to a
 * non-zero exit code. Tables of cases then cover the spellings and bounds of numeric flags and the
 * printing of refused arguments, and a last loop covers empty paths. The captured text is replaced
 * at each call, so it has to be examined before the next one.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace
{
// Parses the words after the program's name; also what the parser printed on standard error.
std::optional<CommandLine> Parse(std::vector<std::string> words, std::string& printed)
{
    // Comes before any pointer is taken: an insertion moves the strings and would leave earlier
    // pointers dangling.
    words.insert(words.begin(), "ropeline");
    std::vector<char*> argv;
    // By reference, so that the pointers lead into `words`, which outlives the parser's call, and
    // not into a copy gone after each turn.
    for (std::string& word : words)
        argv.push_back(word.data());
    int exitCode = 0;
    testing::internal::CaptureStderr();
    auto options = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), exitCode);
    printed = testing::internal::GetCapturedStderr();
    // The code starts at 0, so a parser that refuses without setting it fails here, as does one
    // that sets it and still returns options.
    EXPECT_EQ(options.has_value(), exitCode == 0);
    return options;
}
} // namespace

TEST(CommandLineTest, EveryNumericFlagReadsDecimalsOnlyFiniteAndWithinItsRange)
{
    // Bounds come in pairs, the last value taken and the first refused: 604800 and 604801 seconds,
    // a width of 64 and of 63, a height of 8192 and of 8193.
    const struct
    {
        const char* Flag;
        const char* Value;
        bool Taken;
    } cases[] = {
        {"--seconds", "90", true}, {"--seconds", "1e1", true}, {"--seconds", "0.5", true},
        {"--seconds", "604800", true}, {"--seconds", "604801", false}, {"--seconds", "nan", false},
        {"--seconds", "inf", false}, {"--seconds", "-1", false}, {"--seconds", "0x10", false},
        {"--seconds", "1e300", false}, {"--seconds", "5s", false},
        {"--away", "-3600", true}, {"--away", "010", true}, {"--away", "nan", false},
        {"--away", "1.5", false}, {"--away", "1e3", false}, {"--away", "0x10", false},
        {"--away", "315360001", false}, {"--away", "-315360001", false},
        {"--wind-rolls", "25", true}, {"--wind-rolls", "+5", false}, {"--wind-rolls", "100001", false},
        {"--wind-rolls", "0b11", false},
        {"--seed", "4294967295", true}, {"--seed", "-1", false}, {"--seed", "4294967296", false},
        {"--seed", "1e3", false},
        {"--window-size", "1620x2880", true}, {"--window-size", "64x8192", true}, {"--window-size", "1620", false},
        {"--window-size", "63x960", false}, {"--window-size", "540x8193", false}, {"--window-size", "540x", false},
        {"--window-size", "540x960x2", false}, {"--window-size", "0x10x960", false},
    };
    for (const auto& c : cases)
    {
        std::string printed;
        const auto options = Parse({c.Flag, c.Value}, printed);
        EXPECT_EQ(options.has_value(), c.Taken) << c.Flag << " " << c.Value;
        // The refusal has to name both flag and value, as in "--seconds: 5s is not a"; the noun
        // that follows is left open.
        if (!c.Taken)
        {
            EXPECT_NE(printed.find(std::string(c.Flag) + ": " + c.Value + " is not a"), std::string::npos) << printed;
        }
    }

    std::string printed;
    const auto taken = Parse({"--seconds", "1e1", "--away", "010", "--wind-rolls", "25", "--seed", "7",
                              "--window-size", "1080x1920"}, printed);
    ASSERT_TRUE(taken.has_value()) << printed;
    EXPECT_EQ(taken->Seconds, 10.0);
    EXPECT_EQ(taken->Away, 10) << "a leading zero is no octal";
    EXPECT_EQ(taken->WindRolls, 25);
    EXPECT_EQ(taken->Seed, 7u);
    EXPECT_EQ(taken->WindowSize, glm::ivec2(1080, 1920));
    EXPECT_EQ(Parse({}, printed)->WindowSize, glm::ivec2(0)) << "none asked: the canvas's size";
}

TEST(CommandLineTest, ARefusedArgumentIsPrintedEscapedAndCut)
{
    // In `Words` a "\n" is a real line break; in `Printed` the doubled backslash stands for the
    // two characters it must be turned into.
    const struct
    {
        std::vector<std::string> Words;
        const char* Printed;
    } cases[] = {
        {{"--seconds", "1\n[12:00:00.000] [error] forged"}, "1\\n[12:00:00.000] [error] forged is not a number"},
        {{"--bot", "idle\ncasual"}, "--bot: idle\\ncasual not in"},
        {{"--headless=yes\nno"}, "--headless = yes\\nno"},
        {{"--wrong\n[error] forged"}, "--wrong\\n[error] forged"},
        {{"--seed", std::string(200000, '9')}, "999..."},
    };
    for (const auto& c : cases)
    {
        std::string printed;
        EXPECT_FALSE(Parse(c.Words, printed).has_value()) << c.Words[0];
        EXPECT_NE(printed.find(c.Printed), std::string::npos) << printed.substr(0, 300);
        // A raw line break before a bracket would begin what looks like a log line; in the escaped
        // form the letter n stands before the bracket, so it does not match.
        EXPECT_EQ(printed.find("\n["), std::string::npos) << "no line of its own";
        // Bounds the whole output, not just the argument: the 200,000 nines have to shrink to fit.
        EXPECT_LT(printed.size(), 400u) << "cut";
    }
}

TEST(CommandLineTest, AnEmptyPathIsRefusedNeverTakenForTheFlagLeftOut)
{
    // "--data-dir ''" taken as no flag played on the player's own saves.
    for (const char* flag : {"--data-dir", "--remote-file", "--script", "--log", "--screenshot", "--report", "--plot"})
    {
        std::string printed;
        EXPECT_FALSE(Parse({flag, ""}, printed).has_value()) << flag;
        EXPECT_NE(printed.find(std::string(flag) + ": an empty value names no path"), std::string::npos) << printed;
        // The same flag with one character is taken, so the refusal above came from the emptiness
        // alone. This call overwrites `printed`, hence its place after the search.
        EXPECT_TRUE(Parse({flag, "x"}, printed).has_value()) << flag << " takes a path: " << printed;
    }
}
