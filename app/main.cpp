#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/FrameStats.h"
#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/WindowDriver.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogSetup.h"

namespace
{
// A headless run with neither a script nor --seconds plays this long and prints its state.
constexpr double DefaultHeadlessSeconds = 180.0;

// Runs the options' script, if any, on `driver`. False (after an error line) when the script
// cannot be read.
bool RunScript(const CommandLine& options, FrameDriver& driver)
{
    if (options.Script.empty())
        return true;
    ScriptRunner runner(driver, std::cout);
    if (options.Script == "-")
    {
        runner.Run(std::cin);
        return true;
    }
    // A directory opens as a stream that reads nothing: refused like a missing file.
    std::error_code error;
    std::ifstream script;
    if (!std::filesystem::is_directory(options.Script, error))
        script.open(options.Script);
    if (!script.is_open() || !script)
    {
        Log::Error("Script '" + options.Script + "' cannot be read");
        return false;
    }
    runner.Run(script);
    return true;
}

int RunHeadless(const CommandLine& options, FrameStats* stats)
{
    Game game(options, false);
    HeadlessDriver driver(game, stats);
    if (!RunScript(options, driver))
        return 2;
    if (options.Seconds || options.Script.empty())
    {
        driver.RunSeconds(options.Seconds.value_or(DefaultHeadlessSeconds));
        if (options.Script.empty())
            std::cout << "STATE " << StateDump::Build(game.GetEngine()).dump() << std::endl;
    }
    if (!options.Screenshot.empty())
        return driver.Screenshot(options.Screenshot) ? 0 : 1;
    return 0;
}

int RunWindow(const CommandLine& options, Display& display, FrameStats* stats)
{
    Game game(options, true);
    WindowDriver driver(game, display, stats);
    if (!options.Script.empty())
    {
        // A scripted window runs the script, then its --seconds if given, then closes.
        driver.FollowScript();
        if (!RunScript(options, driver))
            return 2;
        if (options.Seconds)
            driver.Run(options.Seconds);
    }
    else
    {
        driver.Run(options.Seconds);
    }
    if (!options.Screenshot.empty())
        return driver.Screenshot(options.Screenshot) ? 0 : 1;
    return 0;
}

// The run the options ask for: in the window when there is a display, otherwise headless.
int Run(const CommandLine& options, FrameStats* stats)
{
    if (options.Headless)
        return RunHeadless(options, stats);
    std::string problem;
    const auto display = Display::Open(false, problem);
    if (display == nullptr)
    {
        Log::Info("No display available (" + problem + "); running the headless game");
        return RunHeadless(options, stats);
    }
    return RunWindow(options, *display, stats);
}
} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options)
        return exitCode;
    LogSetup::ToStandardError(options->LogFile);
    FrameStats stats;
    exitCode = Run(*options, options->FrameStats ? &stats : nullptr);
    if (options->FrameStats)
        std::cout << stats.Line() << std::endl;
    return exitCode;
}
