/*
 * Carries out a script by turning its lines into calls on the frame driver, the widget presser,
 * the level manager and the test-ad network. Run pulls lines from the reader while the driver
 * runs, splits each into words and hands them to RunLine, which picks a command by its name and
 * its number of arguments. Replies and state dumps go to the output stream, mistakes in the script
 * to the log.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

#include "app/FrameDriver.h"
#include "app/Game.h"
#include "app/ScriptReader.h"
#include "app/StateDump.h"
#include "app/WidgetPresser.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Log.h"
#include "flow/MainLevelManager.h"
#include "publisher/MXAdvertisementManager.h"

namespace
{
std::vector<std::string> Words(const std::string& line)
{
    // Without a '#', find gives npos and substr keeps the whole line. The cut falls at the first
    // '#' wherever it stands, even inside a word: "tap 3 # warm up" gives "tap" and "3", and
    // "press A#2" gives "press" and "A".
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::optional<double> ParseSeconds(const std::string& text)
{
    const std::optional<double> value = NumberText::ParseDouble(text);
    if (!value || *value < 0.0 || *value > ScriptRunner::MaxSeconds)
        return std::nullopt;
    return value;
}

std::optional<int> ParseCount(const std::string& text)
{
    const std::optional<std::int64_t> value = NumberText::ParseWhole(text);
    // The range is checked on the 64-bit value, before the cast, so a number too large for an int
    // is refused and not wrapped into a valid count.
    if (!value || *value < 0 || *value > ScriptRunner::MaxCount)
        return std::nullopt;
    return static_cast<int>(*value);
}
} // namespace

bool ScriptRunner::Ads(const std::string& what, const std::string& value)
{
    // With no advertisement manager there is no network to direct, and the line is reported like a
    // misspelt ads command.
    if (MXAdvertisementManager::Instance == nullptr)
        return false;
    TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    using eMode = TestAdNetwork::eRewardedMode;
    if (what == "rewarded")
    {
        const std::pair<const char*, eMode> modes[] = {
            {"finished", eMode::FINISHED}, {"skipped", eMode::SKIPPED}, {"failed", eMode::FAILED}, {"none", eMode::NONE}};
        for (const auto& [name, mode] : modes)
        {
            if (value == name)
            {
                network.RewardedMode = mode;
                return true;
            }
        }
        return false;
    }
    // A wrong value for "interstitial" matches no branch and ends at the last return, as an
    // unknown first word does.
    if (what == "interstitial" && (value == "ready" || value == "none"))
    {
        network.InterstitialAvailable = value == "ready";
        return true;
    }
    if (what == "video")
    {
        const auto seconds = ParseSeconds(value);
        if (!seconds)
            return false;
        network.VideoSeconds = *seconds;
        return true;
    }
    return false;
}

void ScriptRunner::Hold(const std::string& name, double seconds)
{
    WidgetPresser presser(driver);
    // The name is looked up first because a failed Hold alone could not tell a missing widget from
    // one that cannot be pressed now. Each reply ends in endl, which flushes it, so a program
    // reading the output gets it before the script goes on.
    if (!presser.Knows(name))
        out << "NO SUCH WIDGET " << name << std::endl;
    else if (!presser.Hold(name, seconds))
        out << "IGNORED " << name << std::endl;
}

ScriptRunner::ScriptRunner(FrameDriver& driver, std::ostream& out) : driver(driver), out(out) {}

bool ScriptRunner::Run(ScriptReader& script)
{
    // The reader asks this while it waits, so a stop is noticed even when no further line comes.
    const auto stopped = [this] { return !driver.IsRunning(); };
    std::string line;
    // A closed window or a quit signal ends the script.
    for (int lineNumber = 1; driver.IsRunning(); ++lineNumber)
    {
        switch (script.Next(line, stopped))
        {
        case ScriptReader::eRead::LINE:
            break;
        case ScriptReader::eRead::END:
        case ScriptReader::eRead::STOPPED:
            return true;
        case ScriptReader::eRead::TOO_LONG:
            Log::Error("Script line " + std::to_string(lineNumber) + " is longer than " +
                       std::to_string(ScriptReader::MaxLineBytes) + " bytes; the script stops there");
            return false;
        case ScriptReader::eRead::FAILED:
            Log::Error("Script line " + std::to_string(lineNumber) + " cannot be read (" + script.Problem() +
                       "); the script stops there");
            return false;
        }
        const std::vector<std::string> words = Words(line);
        // Blank and comment lines give no words and are passed over, but they still count in
        // lineNumber, so an error names the line as an editor shows it. A "quit" ends the run as a
        // success.
        if (!words.empty() && !RunLine(words, lineNumber))
            return true;
    }
    return true;
}

bool ScriptRunner::RunLine(const std::vector<std::string>& words, int lineNumber)
{
    const std::string& command = words[0];
    const std::size_t arguments = words.size() - 1;
    // Returns true so that a branch can return its result directly: a bad line is logged and the
    // script goes on, since false from RunLine means "quit".
    auto fail = [&](const std::string& problem) {
        Log::Error("Script line " + std::to_string(lineNumber) + ": " + problem + "; skipped");
        return true;
    };

    // The argument count is part of the match, here and below, so words[1] and words[2] are read
    // only where they exist. "quit now" is therefore no quit: it falls through to the unknown
    // command error with 1 argument.
    if (command == "quit" && arguments == 0)
        return false;
    if (command == "dump" && arguments == 0)
    {
        // Without an indent, dump() writes the JSON on a single line, so a reader of the output
        // can take the state as one line starting with "STATE ".
        out << "STATE " << StateDump::Build(driver.GetGame().GetEngine()).dump() << std::endl;
        return true;
    }
    if (command == "wait" && arguments == 1)
    {
        const auto seconds = ParseSeconds(words[1]);
        if (!seconds)
            return fail("'wait' takes a number of seconds up to a week, not " + Log::Quoted(words[1]));
        driver.RunSeconds(*seconds);
        return true;
    }
    if (command == "background" && arguments == 1)
    {
        const std::optional<double> seconds = NumberText::ParseDouble(words[1]);
        // The limit is on the size of the number, so -3600 is accepted where ParseSeconds would
        // refuse it.
        if (!seconds || std::abs(*seconds) > MaxSeconds)
            return fail("'background' takes a number of seconds, back or on, up to a week, not " +
                        Log::Quoted(words[1]));
        driver.Background(*seconds);
        return true;
    }
    if (command == "frames" && arguments == 1)
    {
        const auto count = ParseCount(words[1]);
        // The limit is written out in this message and in the one for 'tap', so a change of
        // MaxCount has to be made in both.
        if (!count)
            return fail("'frames' takes a whole number up to 36288000, not " + Log::Quoted(words[1]));
        driver.RunFrames(*count);
        return true;
    }
    if (command == "tap" && arguments <= 1)
    {
        const auto count = arguments == 1 ? ParseCount(words[1]) : std::optional<int>(1);
        if (!count)
            return fail("'tap' takes a whole number up to 36288000, not " + Log::Quoted(words[1]));
        driver.Tap(*count);
        return true;
    }
    if (command == "press" && arguments == 1)
    {
        Hold(words[1], 0.0);
        return true;
    }
    if (command == "hold" && arguments == 2)
    {
        const auto seconds = ParseSeconds(words[2]);
        if (!seconds)
            return fail("'hold' takes a number of seconds up to a week, not " + Log::Quoted(words[2]));
        Hold(words[1], *seconds);
        return true;
    }
    if (command == "key" && arguments == 1)
    {
        if (!driver.PressKey(words[1]))
            return fail("'key' presses F1, Escape or Space, in the window only, not " + Log::Quoted(words[1]));
        return true;
    }
    if (command == "screenshot" && arguments == 1)
    {
        driver.Screenshot(words[1]);
        return true;
    }
    if (command == "knitting" && arguments == 1 && (words[1] == "enter" || words[1] == "exit"))
    {
        // As the knitting button and the home button do, whatever covers them.
        auto* levels = LevelSystem::MainLevelManager::Instance;
        if (levels != nullptr && words[1] == "enter")
            levels->ToKnittingSystem();
        else if (levels != nullptr)
            levels->ToRopeSystem();
        return true;
    }
    if (command == "ads" && arguments == 2)
        return Ads(words[1], words[2]) ? true : fail(Log::Quoted("ads " + words[1] + " " + words[2]) + " is not an ads command");
    return fail("unknown command " + Log::Quoted(command) + " with " + std::to_string(arguments) + " argument(s)");
}
