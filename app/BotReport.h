#pragma once

#include <cstdint>
#include <string>

class BotRecord;

// The words and tables of a bot's game: the whole report (Markdown, for a designer to read)
// and its short form, one table row under a header, which a sweep stacks under one header
// for several tunings, or a few lines for a terminal. Neither holds the wall time, so the
// same game gives the same text.
class BotReport
{
public:
    // What was run.
    struct Run
    {
        std::string Bot;
        std::uint32_t Seed = 1;
        // Game seconds played.
        double Seconds = 0.0;
        // The remote values given, "KEY=VALUE, ..."; empty: the defaults.
        std::string Tuning;
    };

    static std::string Markdown(const Run& run, const BotRecord& record);
    // The header line, the rule line and the run's row, each ending in a newline.
    static std::string Summary(const Run& run, const BotRecord& record);
    // The same figures as a few short lines, for a person at a terminal.
    static std::string SummaryLines(const Run& run, const BotRecord& record);
    // Game time as m:ss, from an hour h:mm:ss.
    static std::string Clock(double seconds);
    // Golden spools as counted: whole numbers with no fraction.
    static std::string Spools(double spools);
};
