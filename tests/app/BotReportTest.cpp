/*
 * Checks how a bot's game is kept as a record, measured and turned into text. Records filled by
 * hand are asked for their longest stretch without news and their income ratio, or go with a Run
 * into the Markdown report, the summaries and the SVG chart, whose text is searched for exact
 * pieces, so a change of wording or column order there fails here. The last test starts from a
 * live line instead and compares what sampling it noted. Records count rounds, maps and levels
 * from 0 and hold times in seconds, while the text shows levels from 1.
 */
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/Bot.h"
#include "app/BotPlot.h"
#include "app/BotRecord.h"
#include "app/BotReport.h"
#include "economy/PrefUtility.h"
#include "support/LineWorld.h"
#include "support/TestWorld.h"

TEST(BotReportTest, GameTimeReadsAsMinutesAndSecondsAndFromAnHourWithTheHours)
{
    // Fractions are cut, not rounded: 59.9 stays at 0:59 and 3599.5 at 59:59. A time below zero
    // reads as 0:00. From 3600 on the hours come first and the minutes are padded to two digits,
    // so 3725 = 3600 + 2 * 60 + 5 reads 1:02:05.
    const std::pair<double, const char*> cases[] = {
        {-1.0, "0:00"}, {0.0, "0:00"}, {59.9, "0:59"}, {61.0, "1:01"}, {3599.5, "59:59"}, {3600.0, "1:00:00"}, {3725.0, "1:02:05"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(BotReport::Clock(seconds), expected) << seconds;
}

TEST(BotReportTest, TheReportSaysWhatWasNotReachedAndTheChartEscapesTheTuning)
{
    TestWorld world;
    BotRecord record;
    // Both milestones fall at 42.0 on purpose, which makes the chart join their labels below. The
    // level passed to RopeLevelMilestone counts from 0, so 1 comes out as "level 2 rope".
    record.Milestones = {{BotRecord::FirstMerge, 42.0}, {BotRecord::RopeLevelMilestone(1), 42.0}};
    // A colour entry is round, map, level and time, in that order.
    record.Colours = {{0, 0, 0, 0.0}, {0, 0, 1, 42.0}};
    // A point is time, money and income per second. The money peaks at 30, which leaves $1k among
    // the things not reached.
    record.Points = {{0.0, 15.0f, 0.0f}, {10.0, 30.0f, 1.5f}};
    record.Last = record.Points.back();
    // Levels 0 and 1 print as 1 and 2, while 11 equals SpecialLevel and prints as "special"
    // instead of 12.
    record.Reels = {0, 1, 11};
    record.SpecialLevel = 11;
    // The tuning carries <, >, & and a double quote, the characters that would end or alter SVG
    // text if copied raw. The Markdown forms are expected to show it unchanged.
    const BotReport::Run run{"casual", 3, 60.0, "Key=<b>&\"x\""};

    const std::string report = BotReport::Markdown(run, record);
    EXPECT_NE(report.find("| first merge | 0:42 |\n| level 2 rope | 0:42 |"), std::string::npos) << report;
    EXPECT_NE(report.find("Not reached: add-rope level 5, add-rope level 10, add-rope level 20, money $1k"),
              std::string::npos);
    EXPECT_NE(report.find("| reels (rope levels) | 1 2 special |"), std::string::npos);

    const std::string summary = BotReport::Summary(run, record);
    // The dash fills the column of a milestone that the record does not hold, so the columns after
    // it keep their places.
    EXPECT_NE(summary.find("| Key=<b>&\"x\" | 0:42 | - |"), std::string::npos) << summary;
    EXPECT_NE(summary.find("| level 2 (0:42) |"), std::string::npos);
    const std::string lines = BotReport::SummaryLines(run, record);
    EXPECT_NE(lines.find("  milestones: first merge 0:42, add-rope 5 -,"), std::string::npos) << lines;
    EXPECT_NE(lines.find("  highest rope level 2 (0:42); money "), std::string::npos) << lines;
    // Here end is the index of the newline, so end - start is the line's length without it and the
    // next line begins one past it. The text has to finish with a newline for the last line to be
    // measured the same way.
    for (std::size_t start = 0, end = 0; start < lines.size(); start = end + 1)
    {
        end = lines.find('\n', start);
        EXPECT_LE(end - start, 120u) << "a line a terminal shows whole: " << lines.substr(start, end - start);
    }

    const std::string svg = BotPlot::Svg(run, record);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("Key=&lt;b&gt;&amp;&quot;x&quot;"), std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos) << "a tuning cannot break the document";
    // The label 1-2 covers the first and second milestone, both at 42.0, instead of printing two
    // numbers on top of each other.
    EXPECT_NE(svg.find(">1-2</text>"), std::string::npos) << "two milestones at one moment share a label";
}

namespace
{
// A recorded game of map 0 that re-spools at 16:40 and reaches its first three levels again
// after it, then a fourth at 50:00; an hour long, or two with `hours`.
BotRecord RespooledGame(double hours)
{
    BotRecord record;
    // Round 0 reaches levels 0 to 2, then round 1 starts at 1000 and passes them again before
    // level 3 at 3000. That makes seven entries but four different levels, a difference the tests
    // below depend on.
    record.Colours = {{0, 0, 0, 0.0},    {0, 0, 1, 100.0},  {0, 0, 2, 400.0}, {1, 0, 0, 1000.0},
                      {1, 0, 1, 1100.0}, {1, 0, 2, 1500.0}, {1, 0, 3, 3000.0}};
    record.Resets = {{1000.0, 2.0}};
    // Milestones hold first times, so levels 1 and 2 stay at 100 and 400 although round 1 reaches
    // them again at 1100 and 1500.
    record.Milestones = {{BotRecord::RopeLevelMilestone(1), 100.0}, {BotRecord::RopeLevelMilestone(2), 400.0},
                         {BotRecord::ResetMilestone(1), 1000.0}, {BotRecord::RopeLevelMilestone(3), 3000.0}};
    record.Points = {{0.0, 0.0, 0.0}, {600.0, 50.0, 2.0}, {1200.0, 10.0, 1.0}};
    // These points lie after the first hour, so they can raise the last hour's peak but not the
    // first's, which stays at 2 in the longer games.
    if (hours > 1.0)
        record.Points.insert(record.Points.end(), {{4000.0, 500.0, 30.0}, {6000.0, 900.0, 10.0}});
    // The end counts as a sample too. In a three-hour game it is the one reading after 7200, hence
    // the ratio 10 / 2 = 5.
    record.Last = {hours * 3600.0, 900.0, 10.0};
    return record;
}
} // namespace

TEST(BotReportTest, NothingNewCountsOnlyFirstsInTheWholeGameAndTheHoursCompareTheirHighestIncome)
{
    struct Case
    {
        const char* name;
        BotRecord record;
        double from;
        double to;
        std::string after;
        std::string before;
        std::optional<double> ratio;
    };
    // No milestones are filled in, yet the stretch is expected to name the later map's first
    // level, so that name has to come from the colours. The gaps are 60, 240 and 6900 seconds, and
    // the last one wins.
    BotRecord untouched;
    untouched.Colours = {{0, 0, 0, 0.0}, {0, 0, 1, 60.0}, {0, 1, 0, 300.0}};
    untouched.Points = {{0.0, 0.0, 0.0}, {300.0, 1.0, 0.0}};
    untouched.Last = {7200.0, 5.0, 0.0};
    const Case cases[] = {
        // The levels reached again after the re-spool (at 18:20 and 25:00) are not new: the
        // stretch runs from the re-spool to the fourth level, not from 25:00.
        {"a re-spool, then the same levels again", RespooledGame(1.0), 1000.0, 3000.0, BotRecord::ResetMilestone(1),
         BotRecord::RopeLevelMilestone(3), 1.0},
        // The last hour's highest (30 at 1:06:40) over the first's (2 at 10:00).
        {"two hours, the last stretch the longest", RespooledGame(2.0), 3000.0, 7200.0, BotRecord::RopeLevelMilestone(3),
         "the end", 15.0},
        // That peak lies before the last of three hours, whose highest is the end's 10.
        {"three hours, the peak before the last", RespooledGame(3.0), 3000.0, 10800.0,
         BotRecord::RopeLevelMilestone(3), "the end", 5.0},
        // A later map's first level is new, and nothing earned in the first hour gives no ratio.
        {"a later map, then nothing until the end", untouched, 300.0, 7200.0, BotRecord::RopeLevelMilestone(0, 1),
         "the end", std::nullopt},
        {"nothing recorded", BotRecord(), 0.0, 0.0, "the start", "the end", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BotRecord::Stretch stretch = c.record.LongestWithNothingNew();
        EXPECT_DOUBLE_EQ(stretch.From, c.from) << "the stretch begins at the last new thing before it";
        EXPECT_DOUBLE_EQ(stretch.To, c.to) << "and ends at the next, or the end";
        EXPECT_EQ(stretch.After, c.after) << "the report names what began it";
        EXPECT_EQ(stretch.Before, c.before) << "and what ended it";
        // The ratio is compared exactly, which works because 30 / 2, 10 / 2 and 10 / 10 have no
        // rounding error. Without a ratio, both sides must be an empty optional.
        EXPECT_EQ(c.record.LastHourToFirstHourIncome(), c.ratio) << "the last hour's highest income over the first's";
    }
}

TEST(BotReportTest, TheReportAndTheChartShowEachRoundsLevelsAndEachReSpoolWithItsSpools)
{
    TestWorld world;
    const BotRecord record = RespooledGame(1.0);
    const BotReport::Run run{"idle", 1, 3600.0, ""};

    const std::string report = BotReport::Markdown(run, record);
    // The times are the fixture's seconds put through the clock format: 100 is 1:40, 1000 is 16:40
    // and 3000 is 50:00. Levels repeated in round 1 are listed again here, unlike in the stretch.
    EXPECT_NE(report.find("- before the first re-spool: map 0: level 1 0:00, level 2 1:40, level 3 6:40\n"
                          "- after re-spool 1 (16:40, 2 spools held): map 0: level 1 16:40, level 2 18:20, level 3 "
                          "25:00, level 4 50:00\n"),
              std::string::npos)
        << "each round lists its levels by map\n"
        << report;
    EXPECT_NE(report.find("| re-spool | game time | spools held after it |\n|---|---|---|\n| 1 | 16:40 | 2 |"),
              std::string::npos)
        << "each re-spool has its row";
    // The new things come at 0, 100, 400, 1000 and 3000, with the end at 3600. The widest gap is
    // 3000 - 1000 = 2000 seconds, or 33:20.
    EXPECT_NE(report.find("| 33:20, from 16:40 (re-spool 1) to 50:00 (level 4 rope) |"), std::string::npos)
        << "the longest stretch with nothing new says where it lies";
    EXPECT_NE(report.find("| highest income per second in the last hour over that in the first | 1 |"), std::string::npos)
        << "an hour's game compares the hour with itself";

    const std::string summary = BotReport::Summary(run, record);
    EXPECT_NE(summary.find("| level 4 (50:00) | "), std::string::npos) << "the highest rope of the furthest map\n" << summary;
    // The 4 counts different levels, not the seven colour entries.
    EXPECT_NE(summary.find("| 0 | 4 | 1 (2 spools) | 33:20 | 1 |\n"), std::string::npos)
        << "the furthest map, the levels reached once each, the re-spools, the stretch and the ratio close the row";

    const std::string svg = BotPlot::Svg(run, record);
    EXPECT_NE(svg.find(">R1: 2 spools</text>"), std::string::npos) << "the chart marks the re-spool";
}

TEST(BotReportTest, TheSpoolsAreReadFromTheDumpOnlyWhereItHasThem)
{
    using nlohmann::json;
    // Two kinds of bad input are kept apart. A dump with no prestige object, be it absent, a plain
    // number or in an array, gives nothing at all, while an object with an unusable member still
    // gives a result with that member at 0.
    const std::pair<json, std::optional<double>> cases[] = {
        {json{{"money", 5}}, std::nullopt},
        {json{{"prestige", 3}}, std::nullopt},
        {json::array(), std::nullopt},
        {json{{"prestige", {{"earned", 9}, {"spools", 4}, {"wouldGive", 6}, {"bonus", 0.5}}}}, 4.0},
        {json{{"prestige", {{"spools", "many"}, {"wouldGive", 1}}}}, 0.0},
    };
    for (const auto& [dump, spools] : cases)
    {
        const std::optional<BotRecord::Prestige> prestige = BotRecord::PrestigeOf(dump);
        EXPECT_EQ(prestige.has_value(), spools.has_value()) << "a game without the member has no re-spools: " << dump;
        // The check above has already reported a mismatch, so this guard just keeps an empty
        // optional from being read.
        if (prestige && spools)
            EXPECT_EQ(prestige->Spools, *spools) << "a member that is no number counts 0: " << dump;
    }
    // Index 3 is the row with all four members filled in, so a row added before it means changing
    // this number.
    const std::optional<BotRecord::Prestige> full = BotRecord::PrestigeOf(cases[3].first);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Earned, 9.0) << "every member is read";
    EXPECT_EQ(full->WouldGive, 6.0) << "every member is read";
    EXPECT_EQ(full->Bonus, 0.5) << "every member is read";
}

TEST(BotReportTest, ABotReSpoolsForItsFirstSpoolOrToAtLeastDoubleThoseItHolds)
{
    struct Case
    {
        double held;
        double wouldGive;
        bool respools;
    };
    // What a re-spool would give is added to what is held. With 3 held, 2 more makes 5 and falls
    // short of 6, while 3 more reaches it exactly and is enough. With none held, doubling would
    // accept anything, so at least one whole spool is needed: 0.5 is refused.
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{0, 0.5, false}, Case{3, 2, false}, Case{3, 3, true},
                          Case{3, 7, true}})
        EXPECT_EQ(Bot::Respools(c.held, c.wouldGive), c.respools) << c.held << " held, " << c.wouldGive << " more";
}

TEST(BotReportTest, ARecordTakesTheLineGoingBackToAFreshStartForAReSpoolAndStartsARoundOfLevels)
{
    LineWorld world;
    world.AddReels({0, 1});
    Utility::PrefUtility::SetAddLevel(6);
    BotRecord record;
    // Levels already on the ring at Begin are noted at time 0, which is why 0 and 1 stand at 0.0
    // in the expected list and level 2 at 100.0, the sample that first saw it.
    record.Begin(world.world.engine);
    world.AddReels({2});
    record.Sample(100.0);
    ASSERT_TRUE(record.Resets.empty()) << "ropes bought and a new level are no reset";

    // What a re-spool leaves: the ropes bought back to none, the ring down to its first level.
    Utility::PrefUtility::SetAddLevel(0);
    for (const int level : {0, 1, 2})
        world.Ring().RemoveInputReel(level);
    world.AddReels({0});
    record.Sample(200.0);
    // The second reel of level 0 adds no entry, since round 1 already has that level. Level 1 is
    // listed again because the round is new.
    world.AddReels({0, 1});
    record.Sample(300.0);
    world.AddReels({3});
    record.Sample(400.0);

    ASSERT_EQ(record.Resets.size(), 1u) << "the fresh line is a re-spool";
    EXPECT_EQ(record.Resets[0].Time, 200.0) << "seen at the sample that found it";
    EXPECT_EQ(record.Resets[0].Spools, 0.0) << "a game whose dump has no spools holds none";
    std::vector<std::tuple<int, int, double>> colours;
    // Flattening to tuples lets one comparison cover both order and content. The map is left out.
    for (const BotRecord::Colour& colour : record.Colours)
        colours.emplace_back(colour.Round, colour.Level, colour.Time);
    const std::vector<std::tuple<int, int, double>> expected = {{0, 0, 0.0},   {0, 1, 0.0},   {0, 2, 100.0},
                                                                {1, 0, 200.0}, {1, 1, 300.0}, {1, 3, 400.0}};
    EXPECT_EQ(colours, expected) << "each round lists the levels it reached, the first ones again";
    // Level 1 at 300 was already seen in round 0, so it does not split the stretch. The gap from
    // the re-spool at 200 to level 3 at 400 beats the two gaps of 100 before it.
    const BotRecord::Stretch stretch = record.LongestWithNothingNew();
    EXPECT_EQ(stretch.From, 200.0) << "level 2 again at 5:00 is nothing new";
    EXPECT_EQ(stretch.To, 400.0) << "level 4 is";
}
