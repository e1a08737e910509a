/*
 * Turns the figures of a BotRecord, and the Run they came from, into text: a full Markdown report,
 * a one-row table and a few lines for a terminal. The helpers in the unnamed namespace make single
 * cells and phrases, which the public functions join in a fixed order, so a figure reads the same
 * wherever its helper is used. Nothing is kept between calls, so they can come in any order.
 * Figures that are missing turn into words or marks such as "none" and "-".
 */
#include "app/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BotRecord.h"
#include "economy/TextUtility.h"

namespace
{
std::string Money(double amount)
{
    return Utility::TextUtility::Dollars(amount, "0");
}

std::string PerSecond(double amount)
{
    return Utility::TextUtility::Dollars(amount, "0.0").append("/s");
}

std::string Tuning(const BotReport::Run& run)
{
    return run.Tuning.empty() ? "defaults" : run.Tuning;
}

// The game time of a milestone, or a dash when it was not reached.
std::string TimeOf(const BotRecord& record, std::string_view what)
{
    // The first entry with this exact name gives the time; a later one of the same name is not
    // looked at.
    for (const BotRecord::Milestone& milestone : record.Milestones)
    {
        if (milestone.What == what)
            return BotReport::Clock(milestone.Time);
    }
    // Markdown tests for this dash to find what was missed. Clock cannot return it, as its text
    // starts with a digit.
    return "-";
}

// The highest rope level of the furthest map reached, and when it first showed.
std::string HighestRope(const BotRecord& record)
{
    const BotRecord::Colour* highest = nullptr;
    for (const BotRecord::Colour& colour : record.Colours)
    {
        // Pairs compare the map first, then the level, so map 1 level 0 beats map 0 level 7. The
        // comparison is strict: of equal pairs the earliest in the list stays, and its time is
        // shown.
        if (highest == nullptr || std::pair(colour.Map, colour.Level) > std::pair(highest->Map, highest->Level))
            highest = &colour;
    }
    if (highest == nullptr)
        return "level 1";
    const std::string name = BotRecord::RopeLevelMilestone(highest->Level, highest->Map);
    // Cuts the five characters of " rope" off the end, so "map 1 level 6 rope" at 64800 seconds
    // becomes "map 1 level 6 (18:00:00)". If the milestone's wording changes, the 5 must change
    // with it.
    return name.substr(0, name.size() - 5) + " (" + BotReport::Clock(highest->Time) + ")";
}

// "map 0: level 1 0:02, level 2 2:54; map 1: level 1 43:16" for one round.
std::string RoundColours(const BotRecord& record, int round)
{
    std::string text;
    // Marks that no map is written yet, which relies on map numbers being zero or more.
    int map = -1;
    for (const BotRecord::Colour& colour : record.Colours)
    {
        if (colour.Round != round)
            continue;
        // A heading is written when the map differs from the previous entry of this round, so the
        // order of Colours matters: maps 0, 0, 1 give two headings, but 0, 1, 0 would give three.
        if (colour.Map != map)
        {
            text.append(map < 0 ? "" : "; ").append("map ").append(std::to_string(colour.Map)).append(":");
            map = colour.Map;
        }
        else
            text.append(",");
        // Levels are stored from 0 and shown from 1: a stored level 1 at 174 seconds reads "level
        // 2 2:54".
        text.append(" level ").append(std::to_string(colour.Level + 1)).append(" ").append(BotReport::Clock(colour.Time));
    }
    return text.empty() ? "none" : text;
}

std::string HighestMap(const BotRecord& record)
{
    // Starting from the current map counts one that has no colour recorded; the colours then add a
    // higher map the game has since left.
    int highest = record.Map;
    for (const BotRecord::Colour& colour : record.Colours)
        highest = std::max(highest, colour.Map);
    return std::to_string(highest);
}

// How many rope levels of how many maps the game reached, each counted once.
std::string ColourCount(const BotRecord& record)
{
    // The set drops a pair that shows again in another round: map 0 level 0 in rounds 0 and 1
    // counts once.
    std::set<std::pair<int, int>> reached;
    for (const BotRecord::Colour& colour : record.Colours)
        reached.emplace(colour.Map, colour.Level);
    return std::to_string(reached.size());
}

// "2 (5 spools)", "1 (1 spool)", or "0".
std::string Resets(const BotRecord& record)
{
    std::string text = std::to_string(record.Resets.size());
    if (!record.Resets.empty())
    {
        // Taken from the last re-spool, not summed: two that left 2 and then 5 spools read "2 (5
        // spools)".
        const double spools = record.Resets.back().Spools;
        text += " (" + BotReport::Spools(spools) + (spools == 1.0 ? " spool)" : " spools)");
    }
    return text;
}

std::string StretchLength(const BotRecord::Stretch& stretch)
{
    return BotReport::Clock(stretch.To - stretch.From);
}

// "6:00:00, from 18:00:00 (after map 1 level 6 rope) to the end".
std::string StretchText(const BotRecord::Stretch& stretch)
{
    const auto end = [](double time, const std::string& what) {
        // A name such as "the end" stands alone, and other names follow their clock time in
        // brackets. The prefix alone decides, so a new name starting with "the " would show no
        // time.
        return what.starts_with("the ") ? what : BotReport::Clock(time) + " (" + what + ")";
    };
    return StretchLength(stretch) + ", from " + end(stretch.From, stretch.After) + " to " + end(stretch.To, stretch.Before);
}

std::string HourRatio(const BotRecord& record)
{
    const std::optional<double> ratio = record.LastHourToFirstHourIncome();
    if (!ratio)
        return "-";
    char buffer[32];
    // Three significant digits: 12.345 reads "12.3". From about 1000 the format turns to an
    // exponent, so 1234 reads "1.23e+03".
    std::snprintf(buffer, sizeof buffer, "%.3g", *ratio);
    return buffer;
}

int Sum(const std::map<std::string, int>& counts)
{
    int sum = 0;
    for (const auto& [name, count] : counts)
        sum += count;
    return sum;
}

// "12: A 3, B 9", or "0".
std::string Counts(const std::map<std::string, int>& counts)
{
    std::string text = std::to_string(Sum(counts));
    // Follows the total as a colon, then becomes a comma after the first name. An empty map skips
    // the loop and leaves a bare "0".
    const char* separator = ": ";
    for (const auto& [name, count] : counts)
    {
        text.append(separator).append(name).append(" ").append(std::to_string(count));
        separator = ", ";
    }
    return text;
}

std::string OneDecimal(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string PerHour(int count, double seconds)
{
    // Scales the count to one hour: 5 in 7200 seconds is 5 * 3600 / 7200 = 2.5. A run of no length
    // has no rate, and the test also avoids dividing by zero.
    return seconds > 0.0 ? OneDecimal(count * 3600.0 / seconds) : "-";
}

// Rope levels as the screen counts them, from 1.
std::string Levels(const BotRecord& record)
{
    std::string text;
    // The special level is tested before the shift to counting from 1, so it shows as a word: 0, 2
    // and the special level give "1 3 special".
    for (const int level : record.Reels)
        text.append(text.empty() ? "" : " ").append(level == record.SpecialLevel ? "special" : std::to_string(level + 1));
    return text.empty() ? "none" : text;
}

// The milestones of the short form: its column title and the milestone's name.
std::vector<std::pair<std::string, std::string>> SummaryMilestones()
{
    // This one list feeds the columns of Summary, the milestone line of SummaryLines and the "Not
    // reached" line of Markdown, so an entry added here appears in all three, in the same order.
    std::vector<std::pair<std::string, std::string>> milestones = {{BotRecord::FirstMerge, BotRecord::FirstMerge}};
    for (const int level : BotRecord::AddLevels)
        milestones.emplace_back("add-rope " + std::to_string(level), BotRecord::AddLevelMilestone(level));
    for (const BotRecord::MoneyMark& mark : BotRecord::MoneyMarks)
        milestones.emplace_back(mark.Name, BotRecord::MoneyMilestone(mark));
    return milestones;
}
} // namespace

std::string BotReport::Spools(double spools)
{
    char buffer[32];
    // Drops trailing zeros, so 5.0 reads "5", and keeps up to ten significant digits.
    std::snprintf(buffer, sizeof buffer, "%.10g", spools);
    return buffer;
}

std::string BotReport::Clock(double seconds)
{
    // Rounds down to whole seconds passed, so 59.9 reads "0:59". Raising negative input to zero
    // keeps a minus sign out of the text.
    const long long whole = std::llround(std::floor(std::max(seconds, 0.0)));
    char buffer[32];
    // 3661 seconds splits into 3661 / 3600 = 1, 3661 % 3600 / 60 = 1 and 3661 % 60 = 1, giving
    // "1:01:01".
    if (whole >= 3600)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", whole / 3600, whole % 3600 / 60, whole % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", whole / 60, whole % 60);
    return buffer;
}

std::string BotReport::Summary(const Run& run, const BotRecord& record)
{
    std::string header = "| tuning |";
    std::string rule = "|---|";
    std::string row = "| " + Tuning(run) + " |";
    for (const auto& [column, milestone] : SummaryMilestones())
    {
        header.append(" ").append(column).append(" |");
        rule.append("---|");
        row.append(" ").append(TimeOf(record, milestone)).append(" |");
    }
    // From here the columns are fixed text: twelve titles, twelve rule cells and twelve values
    // appended to the row. A column added or moved must change in all three, or the values slip
    // under the wrong titles.
    header += " highest rope | money | income/s | rewarded videos | interstitials/h | popups shown/claimed | bonuses |"
              " furthest map | levels reached | re-spools | longest with nothing new | income last h/first h |\n";
    rule += "---|---|---|---|---|---|---|---|---|---|---|---|\n";
    row.append(" ").append(HighestRope(record));
    row.append(" | ").append(Money(record.Last.Money));
    row.append(" | ").append(PerSecond(record.Last.IncomePerSecond));
    row.append(" | ").append(std::to_string(record.RewardedVideos));
    row.append(" | ").append(PerHour(record.Interstitials, run.Seconds));
    row.append(" | ").append(std::to_string(Sum(record.PopupsShown))).append("/").append(std::to_string(Sum(record.PopupsClaimed)));
    row.append(" | ").append(std::to_string(Sum(record.BonusesRun)));
    row.append(" | ").append(HighestMap(record));
    row.append(" | ").append(ColourCount(record));
    row.append(" | ").append(Resets(record));
    row.append(" | ").append(StretchLength(record.LongestWithNothingNew()));
    row.append(" | ").append(HourRatio(record)).append(" |\n");
    // Only the row depends on the run, which is what lets rows of several runs share one header
    // and rule.
    return header + rule + row;
}

std::string BotReport::SummaryLines(const Run& run, const BotRecord& record)
{
    std::string milestones;
    for (const auto& [name, milestone] : SummaryMilestones())
        milestones.append(milestones.empty() ? "" : ", ")
            .append(name)
            .append(" ")
            .append(TimeOf(record, milestone));
    return "The " + run.Bot + " bot, seed " + std::to_string(run.Seed) + ", " + Clock(run.Seconds) +
           " of game time, tuning: " + Tuning(run) + "\n" + "  milestones: " + milestones + "\n" +
           "  highest rope " + HighestRope(record) + "; money " + Money(record.Last.Money) + ", income " +
           PerSecond(record.Last.IncomePerSecond) + "\n" + "  rewarded videos " +
           std::to_string(record.RewardedVideos) + ", interstitials " +
           PerHour(record.Interstitials, run.Seconds) + " an hour, popups shown/claimed " +
           std::to_string(Sum(record.PopupsShown)) + "/" + std::to_string(Sum(record.PopupsClaimed)) +
           ", bonuses " + std::to_string(Sum(record.BonusesRun)) + "\n" + "  furthest map " + HighestMap(record) +
           ", levels reached " + ColourCount(record) + ", re-spools " + Resets(record) + "\n" +
           "  longest with nothing new " + StretchText(record.LongestWithNothingNew()) + "\n" +
           "  income last h/first h " + HourRatio(record) + "\n";
}

std::string BotReport::Markdown(const Run& run, const BotRecord& record)
{
    std::string text = "# Ropeline bot report: " + run.Bot + ", seed " + std::to_string(run.Seed) + ", " +
                       Clock(run.Seconds) + " of game time\n\n";
    text += "Tuning: " + Tuning(run) + ".\n\n";

    text += "## Milestones\n\n| milestone | game time |\n|---|---|\n";
    for (const BotRecord::Milestone& milestone : record.Milestones)
        text += "| " + milestone.What + " | " + Clock(milestone.Time) + " |\n";
    // A missed milestone has no entry in the table above, so the expected ones are looked up one
    // by one.
    std::string missed;
    for (const auto& [column, milestone] : SummaryMilestones())
    {
        if (TimeOf(record, milestone) == "-")
            missed.append(missed.empty() ? "" : ", ").append(milestone);
    }
    if (!missed.empty())
        text += "\nNot reached: " + missed + ".\n";

    text += "\n## Rope levels by map\n\nThe first time each level showed on each map's ring";
    text += record.Resets.empty() ? ".\n\n" : ", in each round (a re-spool starts the next).\n\n";
    // Round 0 lasts until the first re-spool, or for the whole game when there was none.
    text += "- " + std::string(record.Resets.empty() ? "the game" : "before the first re-spool") + ": " +
            RoundColours(record, 0) + "\n";
    for (std::size_t reset = 0; reset < record.Resets.size(); ++reset)
    {
        const BotRecord::Reset& at = record.Resets[reset];
        // The index is one behind the round: Resets[0] is re-spool 1, and the colours after it
        // belong to round 1.
        text += "- after " + BotRecord::ResetMilestone(reset + 1) + " (" + Clock(at.Time) + ", " + Spools(at.Spools) +
                " spools held): " + RoundColours(record, static_cast<int>(reset + 1)) + "\n";
    }

    text += "\n## Re-spools\n\n";
    if (record.Resets.empty())
        text += "None.\n";
    else
        text += "| re-spool | game time | spools held after it |\n|---|---|---|\n";
    for (std::size_t reset = 0; reset < record.Resets.size(); ++reset)
        text += "| " + std::to_string(reset + 1) + " | " + Clock(record.Resets[reset].Time) + " | " +
                Spools(record.Resets[reset].Spools) + " |\n";

    text += "\n## Pace\n\n| what | value |\n|---|---|\n";
    text += "| longest stretch with nothing new (no re-spool, no map or level reached for the first time) | " +
            StretchText(record.LongestWithNothingNew()) + " |\n";
    text += "| highest income per second in the last hour over that in the first | " + HourRatio(record) + " |\n";

    text += "\n## Money and income\n\n| minute | money | income/s |\n|---|---|---|\n";
    for (const auto& [minute, point] : record.AtMinute)
        text += "| " + std::to_string(minute) + " | " + Money(point.Money) + " | " + PerSecond(point.IncomePerSecond) + " |\n";
    // The closing figures get their own row, so they show even when the run stops between two
    // recorded minutes.
    text += "| end | " + Money(record.Last.Money) + " | " + PerSecond(record.Last.IncomePerSecond) + " |\n";

    text += "\n## Ads, offers and bonuses\n\n| what | count |\n|---|---|\n";
    text += "| rewarded videos | " + std::to_string(record.RewardedVideos) + " |\n";
    text += "| interstitials | " + std::to_string(record.Interstitials) + " (" + PerHour(record.Interstitials, run.Seconds) +
            " per hour) |\n";
    text += "| popups shown | " + Counts(record.PopupsShown) + " |\n";
    text += "| popups claimed | " + Counts(record.PopupsClaimed) + " |\n";
    text += "| bonuses run | " + Counts(record.BonusesRun) + " |\n";
    text += "| taps | " + std::to_string(record.Taps) + " |\n";
    text += "| sales | " + std::to_string(record.Sales) + " |\n";

    text += "\n## Final state\n\n| what | value |\n|---|---|\n";
    text += "| money | " + Money(record.Last.Money) + " |\n";
    text += "| income per second | " + PerSecond(record.Last.IncomePerSecond) + " |\n";
    // The map at the end, which can be lower than the furthest map that HighestMap finds for the
    // short forms.
    text += "| map | " + std::to_string(record.Map) + " |\n";
    text += "| reels (rope levels) | " + Levels(record) + " |\n";
    // Three values share this cell in the order its label names them.
    text += "| ropes bought, merges, income level (on that map) | " + std::to_string(record.AddLevel) + ", " +
            std::to_string(record.MergeLevel) + ", " + std::to_string(record.IncomeLevel) + " |\n";
    text += "| rolls waiting | " + std::to_string(record.Rolls) + ", worth " + Money(record.RollValue) + " |\n";
    return text;
}
