#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogSetup.h"

namespace
{
// A run with neither a script nor --seconds plays this long and prints its state.
constexpr double DefaultHeadlessSeconds = 180.0;

int RunHeadless(const CommandLine& options)
{
    Game game(options);
    HeadlessDriver driver(game);
    if (!options.Script.empty())
    {
        ScriptRunner runner(driver, std::cout);
        if (options.Script == "-")
        {
            runner.Run(std::cin);
        }
        else
        {
            std::ifstream script(options.Script);
            if (!script)
            {
                Log::Error("Script '" + options.Script + "' cannot be read");
                return 2;
            }
            runner.Run(script);
        }
    }
    if (options.Seconds || options.Script.empty())
    {
        driver.RunSeconds(options.Seconds.value_or(DefaultHeadlessSeconds));
        if (options.Script.empty())
            std::cout << "STATE " << StateDump::Build(game.GetEngine()).dump() << std::endl;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options)
        return exitCode;
    LogSetup::ToStandardError(options->LogFile);
    if (!options->Headless)
        Log::Info("This build has no window driver yet; running the headless game");
    return RunHeadless(*options);
}
