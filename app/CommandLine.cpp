#include "app/CommandLine.h"

#include <limits>

#include <CLI/CLI.hpp>

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, int& exitCode)
{
    CommandLine options;
    CLI::App app{"Ropeline: twist rope, sell rolls, buy upgrades."};
    app.add_flag("--headless", options.Headless, "Run with no window on the virtual clock (frames of 1/60 s)");
    app.add_option("--data-dir", options.DataDir, "Directory for everything the game writes")
        ->type_name("DIR");
    app.add_option("--remote", options.Remote, "A remote configuration value, as fetched by the publisher SDK")
        ->type_name("KEY=VALUE");
    app.add_option("--remote-file", options.RemoteFile, "A JSON object of remote configuration key to text")
        ->type_name("FILE");
    app.add_option("--script", options.Script, "Run the commands of FILE (or - for standard input), then exit")
        ->type_name("FILE|-");
    app.add_option("--seconds", options.Seconds, "Run this many seconds of game time, then exit")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--log", options.LogFile, "Also write the log to FILE")->type_name("FILE");
    app.add_option("--screenshot", options.Screenshot, "Write the last frame as a PNG (after --seconds)")
        ->type_name("FILE");
    app.add_flag("--frame-stats", options.FrameStats,
                 "At exit print the frames' wall times: FRAMES n=N p50=Xus p99=Yus max=Zus");
    app.add_flag("--knitting", options.Knitting, "Start in the knitting view");
    app.add_option("--away", options.Away, "Start as if the player had been away this long since last seen")
        ->type_name("SECONDS")
        ->check(CLI::Range(std::numeric_limits<std::int64_t>::min(), MaxAwaySeconds));
    app.add_option("--wind-rolls", options.WindRolls,
                   "Start with N rolls wound on the bar, as a long session leaves them")
        ->type_name("N")
        ->check(CLI::Range(0, MaxWindRolls));
    CLI::Option* script = app.get_option("--script");
    app.add_option("--bot", options.Bot, "Let a bot play: idle, casual or greedy")
        ->type_name("NAME")
        ->check(CLI::IsMember({"idle", "casual", "greedy"}))
        ->excludes(script);
    app.add_option("--seed", options.Seed, "The seed of the bot's random choices (default 1)")->type_name("N");
    app.add_option("--report", options.Report, "Write the bot's balancing report (Markdown) to FILE")
        ->type_name("FILE.md");
    app.add_option("--plot", options.Plot, "Write the bot's chart of money and income (SVG) to FILE")
        ->type_name("FILE.svg");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        exitCode = app.exit(error);
        return std::nullopt;
    }
    return options;
}
