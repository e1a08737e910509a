/*
 * Plays whole bot games by starting the game as a process with --bot and judging what it leaves
 * behind: the exit code, the short table on standard output, the report and chart files, and the
 * saved state. The helpers build the arguments and pick table cells by column name. Where the
 * state matters, a second run without a bot opens the same data and dumps it, so the checks also
 * depend on the bot's game having been saved.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

namespace
{
namespace fs = std::filesystem;

// Blank lines are kept, so indexes match the printed text, but a newline at the very end does not
// add an empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Splits a table row at its bars: "| a | b |" gives "a" and "b". The first getline drops the empty
// piece before the opening bar, and nothing is left to read after the closing one. A bar inside a
// cell would split it.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::istringstream stream(row);
    std::string cell;
    std::getline(stream, cell, '|');
    // One character is cut from each side, the padding space. The cell needs at least one
    // character, because substr(1) throws on an empty string.
    while (std::getline(stream, cell, '|'))
        cells.push_back(cell.substr(1, cell.size() - 2));
    return cells;
}

// The cell of `column` in the short form's row: a timing line, the header, the rule, the row.
std::string Column(const std::string& out, const std::string& column)
{
    const std::vector<std::string> lines = Lines(out);
    // Short output and an unknown column both give an empty string. Callers that turn the cell
    // into a number then fail by exception, as std::stoi and std::stod reject it.
    if (lines.size() < 4)
        return "";
    const std::vector<std::string> header = Cells(lines[1]);
    const std::vector<std::string> row = Cells(lines[3]);
    // Stopping at the shorter of the two keeps a row with missing cells from being read past its
    // end.
    for (std::size_t i = 0; i < header.size() && i < row.size(); ++i)
    {
        if (header[i] == column)
            return row[i];
    }
    return "";
}

// The extra arguments go after the bot's name and length, so each test adds just the options it is
// about.
std::vector<std::string> Bot(const std::string& name, int seconds, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {"--bot", name, "--seconds", std::to_string(seconds)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}
} // namespace

TEST(BotRunTest, TheSameSeedPlaysTheSameGameAndReportsItTheSame)
{
    const GameProcess game;
    const fs::path dir = game.DataDir();
    std::vector<std::string> outs;
    for (const char* run : {"a", "b"})
    {
        // Each run gets a directory of its own, with its report and chart beside it under the same
        // name, so the second game does not start from what the first one left.
        const auto result = game.Run("", Bot("greedy", 300, {"--seed", "7", "--report", (dir / run).string() + ".md",
                                                             "--plot", (dir / run).string() + ".svg"}),
                                     (dir / run).string());
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_TRUE(result.Out.starts_with("BOT greedy seed 7: 300 s of game time in ")) << result.Out;
        outs.push_back(result.Out);
    }
    const std::vector<std::string> reports = {Lines(outs[0]).at(3), Lines(outs[1]).at(3)};
    EXPECT_EQ(reports[0], reports[1]) << "the short form's row";
    const std::string report = GameProcess::ReadText(dir / "a.md");
    EXPECT_EQ(report, GameProcess::ReadText(dir / "b.md"));
    EXPECT_EQ(GameProcess::ReadText(dir / "a.svg"), GameProcess::ReadText(dir / "b.svg"));
    for (const char* section : {"# Ropeline bot report: greedy, seed 7, 5:00 of game time", "## Milestones",
                                "| first merge | ", "## Money and income", "| 5 | $", "## Ads, offers and bonuses",
                                "## Final state"})
        EXPECT_NE(report.find(section), std::string::npos) << section;
    EXPECT_GT(std::stoi(Column(outs[0], "rewarded videos")), 0) << "the greedy bot watches videos";

    const auto other = game.Run("", Bot("greedy", 300, {"--seed", "8"}), (dir / "c").string());
    EXPECT_NE(Lines(other.Out).at(3), reports[0]) << "another seed, another game";
}

TEST(BotRunTest, AShorterInterstitialPeriodShowsMoreInterstitialsAnHour)
{
    const GameProcess game;
    const fs::path dir = game.DataDir();
    const auto usual = game.Run("", Bot("idle", 1200), (dir / "usual").string());
    // The two commands differ in the tuning and the directory alone, so a change in the rate comes
    // from the shorter period. The factor of 1.5 asks for a clear rise without fixing an exact
    // count.
    const auto often = game.Run("", Bot("idle", 1200, {"--remote", "IntersitialPeriod=30"}), (dir / "often").string());
    ASSERT_EQ(usual.ExitCode, 0) << usual.Err;
    ASSERT_EQ(often.ExitCode, 0) << often.Err;
    EXPECT_EQ(Column(usual.Out, "tuning"), "defaults");
    EXPECT_EQ(Column(often.Out, "tuning"), "IntersitialPeriod=30");
    EXPECT_GT(std::stod(Column(often.Out, "interstitials/h")), 1.5 * std::stod(Column(usual.Out, "interstitials/h")));
    EXPECT_EQ(Column(usual.Out, "rewarded videos"), "0") << "the idle bot watches nothing";
    // The cell reads shown/claimed. Cutting at the slash ignores how many popups were shown and
    // requires that none was claimed.
    EXPECT_EQ(Column(usual.Out, "popups shown/claimed").substr(Column(usual.Out, "popups shown/claimed").find('/')), "/0");
}

TEST(BotRunTest, ABotPlaysAloneOrNotAtAll)
{
    const GameProcess game;
    // The first set names a bot that does not exist, the second joins a real one with a script.
    // Both must be refused before the line starting with BOT is printed.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bot", "lazy"}, std::vector<std::string>{"--bot", "idle", "--script", "-"}})
    {
        const auto result = game.Run("", arguments);
        EXPECT_NE(result.ExitCode, 0) << arguments[1];
        EXPECT_EQ(result.Out.find("BOT "), std::string::npos);
    }
}

TEST(BotRunTest, ASweepOfThreeValuesGivesOneTableWithARowForEach)
{
    const GameProcess game;
    const fs::path out = fs::path(game.DataDir()) / "sweep.md";
    // The quotes keep paths with spaces whole in the shell. Errors go to the same file as the
    // table, so a failed sweep shows them in the message, and a stray warning would upset the line
    // count below.
    const std::string command = std::string("ROPELINE='") + ROPELINE_BINARY + "' '" + ROPELINE_SOURCE_DIR +
                                "/scripts/sweep' --bot idle --seconds 300 IntersitialPeriod=30,60,120 > '" +
                                out.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << GameProcess::ReadText(out);
    const std::vector<std::string> lines = Lines(GameProcess::ReadText(out));
    ASSERT_EQ(lines.size(), 7u) << GameProcess::ReadText(out);
    EXPECT_EQ(lines[0], "Sweep: the idle bot, 300 s of game time, seed 1, 3 tunings");
    EXPECT_TRUE(lines[2].starts_with("| tuning | first merge |"));
    EXPECT_TRUE(lines[3].starts_with("|---|"));
    const char* tunings[] = {"IntersitialPeriod=30", "IntersitialPeriod=60", "IntersitialPeriod=120"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Cells(lines[static_cast<std::size_t>(4 + i)]).at(0), tunings[i]);
        // Equal cell counts show that no tuning's row lost or gained a column against the header.
        EXPECT_EQ(Cells(lines[static_cast<std::size_t>(4 + i)]).size(), Cells(lines[2]).size());
    }
}

TEST(BotRunTest, TheIdleBotBuysTheCheapestUpgradeItCanPayForAndTheGreedyOneTheDearest)
{
    // A full ring in a first game (no bonus on offer yet) and the money for the merge ($50) or
    // the income upgrade ($100), not both.
    const GameProcess game;
    // Builds twelve level 0 reels as JSON, with a comma before each one but the first.
    std::string ring;
    for (int reel = 0; reel < 12; ++reel)
        ring += std::string(reel == 0 ? "" : ",") + R"({"ReelLevel":0})";
    struct Case
    {
        const char* bot;
        int mergeLevel;
        int incomeLevel;
    };
    // The game starts with $120. The merge leaves $70 and the income upgrade $20, either way $30
    // short of the other, so the first purchase shows the bot's preference.
    for (const Case& c : {Case{"idle", 1, 0}, Case{"greedy", 0, 1}})
    {
        SCOPED_TRACE(c.bot);
        // Both bots use the same directory, so it is emptied first. Otherwise the second bot would
        // start with the upgrade the first one bought.
        fs::remove_all(game.DataDir());
        fs::create_directories(game.DataDir());
        ASSERT_EQ(game.Run("quit\n").ExitCode, 0);
        game.StoreReal("PREF_MONEY", 120.0);
        game.StoreInt("PREF_IS_TUTORIAL_DONE", 1);
        // The stream is a temporary that closes at the end of this statement, so the ring is fully
        // written before the next run reads it.
        std::ofstream(game.DataDir() + "/InputReelSave0.json")
            << R"({"InputReelGroups":[{"Index":0,"InputReels":[)" << ring << "]}]}";
        // Two seconds are enough to buy once and leave little time to earn the missing $30.
        const auto played = game.Run("", Bot(c.bot, 2));
        ASSERT_EQ(played.ExitCode, 0) << played.Err;
        const auto after = game.Run("frames 3\ndump\n");
        ASSERT_EQ(after.Dumps.size(), 1u) << after.Err;
        EXPECT_EQ(after.Dumps[0]["prefs"]["PREF_MERGE_LEVEL"], c.mergeLevel);
        EXPECT_EQ(after.Dumps[0]["prefs"]["PREF_INCOME_UPGRADE_LEVEL"], c.incomeLevel);
    }
}

TEST(BotRunTest, EveryBotUnlocksTheNextMapAndGoesThereOnceItCan)
{
    // The idle bot saves for the unlock once its income would earn it within ten minutes. No
    // re-spool comes in reach, so the maps are the bot's own doing.
    const GameProcess game;
    const fs::path dir = game.DataDir();
    // Each bot gets its own length of game, and the idle one needs by far the longest because it
    // saves up for the unlock.
    const std::pair<const char*, int> runs[] = {{"idle", 3000}, {"casual", 900}, {"greedy", 600}};
    for (const auto& [bot, seconds] : runs)
    {
        SCOPED_TRACE(bot);
        const std::string report = (dir / bot).string() + ".md";
        const auto run = game.Run(
            "", Bot(bot, seconds, {"--seed", "1", "--report", report, "--remote", "PrestigeUnit=1e300"}), (dir / bot).string());
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::string text = GameProcess::ReadText(report);
        EXPECT_NE(text.find("| map 1 | "), std::string::npos) << "the bot reached map 1";
        // The semicolon ties map 1 to the levels listed before it, so this also checks that both
        // maps stand in one round's line.
        EXPECT_NE(text.find("; map 1: level 1 "), std::string::npos) << "and its first level is listed with map 0's";
        EXPECT_EQ(Column(run.Out, "furthest map"), "1") << run.Out;
        // The directory has to be the one this bot played in, since the default one holds none of
        // these three games.
        const auto after = game.Run("frames 3\ndump\n", {}, (dir / bot).string());
        ASSERT_EQ(after.Dumps.size(), 1u) << after.Err;
        EXPECT_EQ(after.Dumps[0]["maps"]["current"], 1) << "the report says where the game is";
    }
}

TEST(BotRunTest, ABotStartingAgainAfterAReSpoolNeverTravelsToALineItCannotStart)
{
    // After a re-spool the idle bot earns its way back to map 1's unlock; with seed 2 it once
    // paid it with its last dollar, travelled, and stood on a line with no reel and no money for
    // one, earning nothing for the rest of the day.
    const GameProcess game;
    // Three hours give the bot time to re-spool and earn its way back, and the seed is fixed
    // because the case depends on how that one game goes.
    const auto run = game.Run("", Bot("idle", 3 * 3600, {"--seed", "2"}));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(Column(run.Out, "re-spools"), "0") << "the bot re-spooled: " << run.Out;
    EXPECT_NE(Column(run.Out, "income last h/first h"), "0") << "and still earns in the last hour: " << run.Out;
    // Both runs use the default directory, so this dump shows the line the bot was left standing
    // on.
    const auto after = game.Run("frames 3\ndump\n");
    ASSERT_EQ(after.Dumps.size(), 1u) << after.Err;
    EXPECT_FALSE(after.Dumps[0]["line"]["reels"].empty()) << "the line it plays has reels";
}
