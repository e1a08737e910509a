/*
 * Turns argv into a CommandLine through CLI11. Parse first ties each flag to the field or callback
 * that takes its value, then runs the parse, which checks and stores the values; a failed check
 * ends it with an exit code and no options. Numbers arrive as text and go through NumberText, so
 * their syntax and range are decided here and not by the library's own conversion.
 */
#include "app/CommandLine.h"

#include <limits>
#include <optional>

#include <CLI/CLI.hpp>

#include "app/ScriptRunner.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Log.h"

namespace
{
// Every number on the command line reads as the game's scripts read theirs: decimal only
// ("010" is ten, no "0x"), a point for a fraction, finite ("nan" and "inf" are no numbers),
// and within the flag's range; anything else refuses the flag, naming it and the range.
double RealIn(const std::string& flag, const std::string& text, double least, double most)
{
    // Both bounds are allowed values. They are narrowed to float for the message only; the check
    // uses the full doubles.
    const std::optional<double> value = NumberText::ParseDouble(text);
    if (!value || *value < least || *value > most)
        throw CLI::ValidationError(flag, text + " is not a number from " + NumberText::Shortest(static_cast<float>(least)) +
                                             " to " + NumberText::Shortest(static_cast<float>(most)));
    return *value;
}

std::int64_t WholeIn(const std::string& flag, const std::string& text, std::int64_t least, std::int64_t most)
{
    // Checking in 64 bits comes before any narrowing by the caller, so --seed 4294967296 is
    // refused instead of wrapping to 0.
    const std::optional<std::int64_t> value = NumberText::ParseWhole(text);
    if (!value || *value < least || *value > most)
        throw CLI::ValidationError(flag, text + " is not a whole number from " + std::to_string(least) + " to " +
                                             std::to_string(most));
    return *value;
}

// An empty path names nothing: taken as no flag, "--data-dir ''" (an unset variable in a
// script) would play on the player's own saves.
const CLI::Validator NamesAPath(
    [](const std::string& text) { return text.empty() ? std::string("an empty value names no path") : std::string(); },
    "");
} // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, int& exitCode)
{
    // Declared before the app, whose flags hold references to these fields and fill them during
    // app.parse.
    CommandLine options;
    CLI::App app{"Ropeline: twist rope, sell rolls, buy upgrades."};
    // CLI11 writes the command line's words into its messages as they were given: the
    // message goes out escaped and cut as outside text in the log does, so that no argument
    // can forge a line.
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "Bad command line: " + Log::Quoted(error.what()) + "\nRun with --help for more information.\n";
    });
    app.add_flag("--headless", options.Headless, "Run with no window on the virtual clock (frames of 1/60 s)");
    app.add_option("--data-dir", options.DataDir, "Directory for everything the game writes")
        ->type_name("DIR")
        ->check(NamesAPath);
    // The field is a vector, so repeated flags gather their values in order, each kept whole as
    // KEY=VALUE.
    app.add_option("--remote", options.Remote, "A remote configuration value, as fetched by the publisher SDK")
        ->type_name("KEY=VALUE");
    app.add_option("--remote-file", options.RemoteFile, "A JSON object of remote configuration key to text")
        ->type_name("FILE")
        ->check(NamesAPath);
    app.add_option("--script", options.Script, "Run the commands of FILE (or - for standard input), then exit")
        ->type_name("FILE|-")
        ->check(NamesAPath);
    app.add_option_function<std::string>(
           "--seconds",
           [&options](const std::string& text) {
               // The field stays without a value unless the flag is given, so --seconds 0 differs
               // from no flag.
               options.Seconds = RealIn("--seconds", text, 0.0, ScriptRunner::MaxSeconds);
           },
           "Run this many seconds of game time (at most a week), then exit")
        ->type_name("N");
    app.add_option("--log", options.LogFile, "Also write the log to FILE")->type_name("FILE")->check(NamesAPath);
    app.add_option("--screenshot", options.Screenshot, "Write the last frame as a PNG (after --seconds)")
        ->type_name("FILE")
        ->check(NamesAPath);
    app.add_option_function<std::string>(
           "--window-size",
           [&options](const std::string& text) {
               const auto side = [](const std::string& part) -> std::optional<int> {
                   const std::optional<std::int64_t> value = NumberText::ParseWhole(part);
                   if (!value || *value < MinWindowSide || *value > MaxWindowSide)
                       return std::nullopt;
                   return static_cast<int>(*value);
               };
               // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves
               // "960x2" as the height, which is no whole number and is refused.
               const std::size_t by = text.find('x');
               const std::optional<int> width = by == std::string::npos ? std::nullopt : side(text.substr(0, by));
               // Without an x, by is npos and by + 1 wraps to 0, so substr would take the whole
               // text as the height; the test prevents that.
               const std::optional<int> height = by == std::string::npos ? std::nullopt : side(text.substr(by + 1));
               if (!width || !height)
                   throw CLI::ValidationError("--window-size", text + " is not a size WIDTHxHEIGHT with sides from " +
                                                                 std::to_string(MinWindowSide) + " to " +
                                                                 std::to_string(MaxWindowSide));
               options.WindowSize = {*width, *height};
           },
           "The window's size in pixels, and the headless screenshots' (default 540x960)")
        ->type_name("WxH");
    app.add_flag("--frame-stats", options.FrameStats,
                 "At exit print the frames' wall times: FRAMES n=N p50=Xus p99=Yus max=Zus");
    app.add_flag("--knitting", options.Knitting, "Start in the knitting view");
    app.add_option_function<std::string>(
           "--away",
           [&options](const std::string& text) {
               // The limit is 10 * 365 * 24 * 3600 = 315360000 seconds, with either sign.
               options.Away = WholeIn("--away", text, -MaxAwaySeconds, MaxAwaySeconds);
           },
           "Start as if the player had been away this long since last seen")
        ->type_name("SECONDS");
    app.add_option_function<std::string>(
           "--wind-rolls",
           [&options](const std::string& text) {
               // The cast to int loses nothing, as the value is at most 100000 by then.
               options.WindRolls = static_cast<int>(WholeIn("--wind-rolls", text, 0, MaxWindRolls));
           },
           "Start with N rolls wound on the bar, as a long session leaves them")
        ->type_name("N");
    // get_option throws for a flag not yet added, so --script must be registered above. The
    // exclusion refuses --bot and --script together, in either order.
    CLI::Option* script = app.get_option("--script");
    app.add_option("--bot", options.Bot, "Let a bot play: idle, casual or greedy")
        ->type_name("NAME")
        ->check(CLI::IsMember({"idle", "casual", "greedy"}))
        ->excludes(script);
    app.add_option_function<std::string>(
           "--seed",
           [&options](const std::string& text) {
               options.Seed = static_cast<std::uint32_t>(
                   WholeIn("--seed", text, 0, std::numeric_limits<std::uint32_t>::max()));
           },
           "The seed of the bot's random choices (default 1)")
        ->type_name("N");
    app.add_option("--report", options.Report, "Write the bot's balancing report (Markdown) to FILE")
        ->type_name("FILE.md")
        ->check(NamesAPath);
    app.add_option("--plot", options.Plot, "Write the bot's chart of money and income (SVG) to FILE")
        ->type_name("FILE.svg")
        ->check(NamesAPath);
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // --help comes this way too, since CLI11 raises it as a ParseError: exit prints the help
        // and returns 0. For a bad flag it prints the failure message set above and returns a
        // non-zero code. The partly filled options are dropped. On success exitCode is left
        // untouched, so the caller must test the returned optional first.
        exitCode = app.exit(error);
        return std::nullopt;
    }
    return options;
}
