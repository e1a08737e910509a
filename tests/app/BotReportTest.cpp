/*
 * Checks the texts and the chart that a bot's run is turned into, using a record filled in by hand
 * so that no game has to be played. The same run and record go through the full report, the
 * summary table, the terminal lines and the SVG, so every expected string traces back to a few
 * known values. Most expectations look for fragments, which leaves the rest of each output free to
 * change.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/BotPlot.h"
#include "app/BotRecord.h"
#include "app/BotReport.h"
#include "support/TestWorld.h"

TEST(BotReportTest, GameTimeReadsAsMinutesAndSecondsAndFromAnHourWithTheHours)
{
    // Fractions are cut, not rounded (3599.5 stays 59:59), and a negative time reads as zero. From
    // 3600 on the minutes are padded too: 3725 is 1 h, 2 min and 5 s, so 1:02:05.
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
    record.Milestones = {{BotRecord::FirstMerge, 42.0}, {BotRecord::RopeLevelMilestone(1), 42.0}};
    record.Points = {{0.0, 15.0f, 0.0f}, {10.0, 30.0f, 1.5f}};
    record.Last = record.Points.back();
    // Levels count from zero here and from one in the text: 0 and 1 print as 1 and 2, while 11
    // equals SpecialLevel and prints as a word.
    record.Reels = {0, 1, 11};
    record.SpecialLevel = 11;
    const BotReport::Run run{"casual", 3, 60.0, "Key=<b>&\"x\""};

    const std::string report = BotReport::Markdown(run, record);
    EXPECT_NE(report.find("| first merge | 0:42 |\n| level 2 rope | 0:42 |"), std::string::npos) << report;
    EXPECT_NE(report.find("Not reached: add-rope level 5, add-rope level 10, add-rope level 20, money $1k"),
              std::string::npos);
    EXPECT_NE(report.find("| reels (rope levels) | 1 2 special |"), std::string::npos);

    const std::string summary = BotReport::Summary(run, record);
    EXPECT_NE(summary.find("| Key=<b>&\"x\" | 0:42 | - |"), std::string::npos) << summary;
    EXPECT_NE(summary.find("| level 2 (0:42) |"), std::string::npos);
    const std::string lines = BotReport::SummaryLines(run, record);
    EXPECT_NE(lines.find("  milestones: first merge 0:42, add-rope 5 -,"), std::string::npos) << lines;
    EXPECT_NE(lines.find("  highest rope level 2 (0:42); money "), std::string::npos) << lines;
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
    EXPECT_NE(svg.find(">1-2</text>"), std::string::npos) << "two milestones at one moment share a label";
}
