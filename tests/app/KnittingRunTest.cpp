/*
 * Plays scripts in a game process and checks the JSON dumps they leave, to pin down how holding a
 * colour knits. The first test adds a reel in one run, then knits in a second run of the same
 * GameProcess, which goes on from the state the first one saved. Dumps are read by position, so a
 * dump added to a script shifts the index of those after it.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

using nlohmann::json;

TEST(KnittingRunTest, HoldingAColourKnitsPointByPointWhileTheLineRunsOn)
{
    const GameProcess game;
    ASSERT_EQ(game.Run("frames 3\npress add\nframes 2\n").ExitCode, 0);
    // The 0.35 s hold knits at 0, 0.1, 0.2 and 0.3 s, so four points; the 0.05 s hold ends before
    // a second one is due and adds a single point.
    const auto run = game.Run("frames 3\nknitting enter\nhold color:2 0.35\ndump\nhold color:0 0.05\ndump\n"
                              "knitting exit\ndump\nwait 10\ndump\n"
                              "press OnClick_Knitting\ndump\nhold color:1 12\ndump\nhold color:3 1\ndump\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_EQ(run.Dumps.size(), 7u);

    const json& first = run.Dumps[0];
    EXPECT_EQ(first["camera"], "KNITTING");
    EXPECT_EQ(first["knitting"]["levels"], json::array({2, 2, 2, 2})) << "the first at once, then one every 0.1 s";
    EXPECT_EQ(first["knitting"]["IsKnitting"], false);
    EXPECT_GE(first["knitting"]["points"].get<int>(), 60);
    EXPECT_EQ(run.Dumps[1]["knitting"]["levels"], json::array({2, 2, 2, 2, 0}));

    const json& back = run.Dumps[2];
    const json& later = run.Dumps[3];
    EXPECT_EQ(back["camera"], "MAIN");
    EXPECT_EQ(back["visible"]["ObjSellButton"], true) << "the line's menu is back";
    EXPECT_GT(later["money"].get<double>(), back["money"].get<double>()) << "still earning";
    EXPECT_GT(later["line"]["rollParts"].size() + later["line"]["rolls"].get<std::size_t>(), 0u) << "still winding";

    EXPECT_EQ(run.Dumps[4]["camera"], "KNITTING") << "the knitting button leads in";
    const json& full = run.Dumps[5];
    // Five points are knitted by now, and 12 s at one every 0.1 s allows about 120 more, so the
    // hold must outlast the piece for CurrentIndex to reach this count.
    const int points = full["knitting"]["points"];
    EXPECT_EQ(full["knitting"]["CurrentIndex"], points);
    EXPECT_EQ(full["knitting"]["IsKnitting"], false) << "stopped by itself";
    EXPECT_EQ(run.Dumps[6]["knitting"], full["knitting"]) << "a hold on the finished piece knits nothing";
    EXPECT_EQ(run.Err.find("[error]"), std::string::npos) << "no failure on the way";
}

TEST(KnittingRunTest, TheKnittingFlagStartsInTheKnittingView)
{
    const GameProcess game;
    const auto run = game.Run("frames 3\ndump\n", {"--knitting"});
    ASSERT_EQ(run.Dumps.size(), 1u);
    EXPECT_EQ(run.Dumps[0]["camera"], "KNITTING");
    EXPECT_EQ(run.Dumps[0]["state"], "GAME");
}
