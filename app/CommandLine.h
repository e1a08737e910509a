#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// What the command line asks of a run.
struct CommandLine
{
    // The sides --window-size allows, in pixels.
    static constexpr int MinWindowSide = 64;
    static constexpr int MaxWindowSide = 8192;
    // The most rolls --wind-rolls winds: far more than a day at full speed leaves.
    static constexpr int MaxWindRolls = 100000;
    // The longest --away: ten years of 365 days.
    static constexpr std::int64_t MaxAwaySeconds = std::int64_t{10} * 365 * 24 * 3600;

    bool Headless = false;
    // Empty: the platform's per-user data directory.
    std::string DataDir;
    // "KEY=VALUE" pairs for the remote configuration, applied over RemoteFile's.
    std::vector<std::string> Remote;
    std::string RemoteFile;
    // A script file, or "-" for standard input.
    std::string Script;
    // Game seconds to run (after the script, if any), at most a script's longest wait.
    std::optional<double> Seconds;
    std::string LogFile;
    // A PNG of the last frame, written at the end of the run.
    std::string Screenshot;
    // The window's size in pixels, and the headless run's screenshots'; 0 x 0: the
    // canvas's own size.
    glm::ivec2 WindowSize{0};
    // At exit, one line "FRAMES n=N p50=Xus p99=Yus max=Zus" on standard output.
    bool FrameStats = false;
    // Start in the knitting view.
    bool Knitting = false;
    // Seconds the start-up sees since the player was last seen (negative: a clock set back;
    // at most MaxAwaySeconds either way), instead of the clock's; nothing waits for them.
    std::optional<std::int64_t> Away;
    // Rolls wound on the bar once start-up has finished, as a long session leaves them (a
    // developer's aid for looking at and measuring such a bar); 0: none.
    int WindRolls = 0;
    // A bot that plays by itself (idle, casual or greedy); empty: none.
    std::string Bot;
    // Drives every random choice of the bot.
    std::uint32_t Seed = 1;
    // The bot's balancing report (Markdown) and chart (SVG); empty: not written.
    std::string Report;
    std::string Plot;
    // Not a flag: set when DataDir is a directory made for this run alone and removed after
    // it (a bot's), whose files need not survive a crash.
    bool ThrowawayDataDir = false;

    // Parses argv. On --help, or a bad flag (with a message saying what is wrong), returns
    // nothing and sets `exitCode` for main to return.
    static std::optional<CommandLine> Parse(int argc, char** argv, int& exitCode);
};
