/*
 * Runs the game through short scripts and checks what buying, entering and leaving maps does to
 * money, rings, levels, stored preferences and layout files. Each test seeds the data directory
 * through the fixture, calls Play, and reads the JSON snapshots that the script's dump commands
 * left in the result, in script order. The data directory outlives a run, so a second Play in the
 * same test acts as a restart of the same game. Seeds must be stored before the Play that is to
 * see them.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

using nlohmann::json;

namespace
{
// A later game well into the first map: eight ropes bought (the new-map button shows), the
// tutorial behind it, money to spare, and map 1 for sale at a price the test names.
class MapsRunTest : public ::testing::Test
{
protected:
    // Covers the 5000 unlock with money left for ropes. The tests compare balances between dumps,
    // not with this number.
    static constexpr double Money = 20000.0;
    // Play passes this on the command line, so the "$5.00k" label and the expected charge do not
    // depend on the set-up's own price.
    static constexpr int UnlockPrice = 5000;

    void SetUp() override
    {
        // The first game ends once its start-up has run: this is a later one.
        ASSERT_EQ(game.Run("frames 3\n").ExitCode, 0);
        game.StoreReal("PREF_MONEY", Money);
        game.StoreInt("PREF_IS_TUTORIAL_DONE", 1);
        // Only the level is stored, not a layout: the game counts eight ropes bought while the
        // ring stays empty. One press of add then gives level 9 and a single reel.
        game.StoreInt("PREF_ADD_ROPE_LEVEL", 8);
    }

    // `more` adds to the command line.
    GameProcess::Result Play(const std::string& script, std::vector<std::string> more = {}) const
    {
        // Restarts made through Play carry the price too, so it stays the same across the runs of
        // a test.
        std::vector<std::string> arguments = {"--remote", "MapUnlockPrice1=" + std::to_string(UnlockPrice)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return game.Run(script, arguments);
    }
    // The new-map button from the first rope on: the way back from a map barely begun.
    static std::vector<std::string> ButtonAlways() { return {"--remote", "NewMapButtonShowLevel=0"}; }

    std::string Layout(int map) const
    {
        // Returned as raw text, so a comparison with it is exact to the byte, key order and
        // spacing included.
        return GameProcess::ReadText(game.DataDir() + "/InputReelSave" + std::to_string(map) + ".json");
    }

    long Count(const std::string& event) const
    {
        // Whole names are compared, so a longer event name that merely begins the same is not
        // counted.
        const std::vector<std::string> events = game.AnalyticsEvents();
        return std::count(events.begin(), events.end(), event);
    }

    // gtest builds a new fixture object for each test, so preferences and layouts are shared
    // between the runs of one test but not between tests.
    const GameProcess game;
};
} // namespace

TEST_F(MapsRunTest, UnlockingChargesOnceAndMapOneStartsEmptyAtItsOwnPrices)
{
    // The second unlock press falls between the third and fourth dumps. A second charge would
    // therefore also show as a difference between the unlocked and arrived balances.
    const auto run = Play("frames 2\npress add\nframes 2\ndump\n"
                          "press BtnNewMap\ndump\npress OnClick_MapUnlock:1\ndump\npress OnClick_MapUnlock:1\n"
                          "press OnClick_MapGo:1\nframes 2\ndump\npress add\nframes 2\ndump\n");
    // Fatal, since the references below index up to Dumps[4]. They point into run, which has to
    // outlive them.
    ASSERT_EQ(run.Dumps.size(), 5u) << run.Err;
    const json& before = run.Dumps[0];
    const json& panel = run.Dumps[1]["maps"]["panel"];
    const json& unlocked = run.Dumps[2];
    const json& arrived = run.Dumps[3];
    const json& bought = run.Dumps[4];

    EXPECT_EQ(panel["open"], true);
    EXPECT_EQ(panel["rows"][0]["state"], "YOU ARE HERE");
    EXPECT_EQ(panel["rows"][1]["state"], "$5.00k") << "the next map shows its price";
    EXPECT_EQ(panel["rows"][1]["unlock"], true) << "and can be bought: the money covers it";
    EXPECT_EQ(panel["rows"][2]["state"], "LOCKED") << "the one after it cannot be bought yet";
    EXPECT_EQ(panel["rows"][2]["unlock"], false);

    // The script asks for no frames between these two dumps, so the price alone is expected to
    // move the balance.
    EXPECT_EQ(unlocked["money"].get<double>(), before["money"].get<double>() - UnlockPrice);
    EXPECT_EQ(unlocked["maps"]["unlocked"], json::array({true, true, false}));
    EXPECT_EQ(unlocked["maps"]["panel"]["rows"][1]["go"], true);
    EXPECT_NE(run.Out.find("IGNORED OnClick_MapUnlock:1"), std::string::npos) << "no second unlock: " << run.Out;
    EXPECT_EQ(Count("Map_Unlock"), 1);

    EXPECT_EQ(arrived["maps"]["current"], 1);
    EXPECT_EQ(arrived["prefs"]["PREF_CURRENT_ROPE_SYSTEM"], 1);
    EXPECT_EQ(arrived["maps"]["panel"]["open"], false) << "travel closes the panel";
    EXPECT_EQ(arrived["line"]["reels"], json::array()) << "map 1's ring is empty";
    EXPECT_EQ(arrived["buttons"]["add"]["price"], "$40") << "its level 0 price, $10, times its factor 4";
    EXPECT_EQ(arrived["visible"]["BtnNewMap"], true) << "the way back, before any rope is bought there";
    EXPECT_EQ(arrived["money"], unlocked["money"]) << "travel is free";
    EXPECT_EQ(Count("Map_Travel"), 1);

    EXPECT_EQ(bought["line"]["reels"], json::array({0}));
    EXPECT_EQ(bought["maps"]["levels"][1]["add"], 1);
    // Eight from the fixture plus the one press before leaving; the press made on map 1 must not
    // raise it to 10.
    EXPECT_EQ(bought["maps"]["levels"][0]["add"], 9) << "map 0 keeps its own level";
    EXPECT_EQ(bought["prefs"]["PREF_ADD_ROPE_LEVEL"], 9) << "under the key it always had";
    EXPECT_EQ(Layout(1), R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0}]}]})");
}

TEST_F(MapsRunTest, AFreshMapHasTheWayBackAndMyRopesFromArrivalAndAfterARestart)
{
    // The design's own levels here: the map button from the eighth rope on map 0.
    const auto run = Play("frames 2\npress BtnNewMap\npress OnClick_MapUnlock:1\npress OnClick_MapGo:1\nframes 2\n"
                          "dump\npress OnClick_MyRopes\npress OnClick_MyRopesExit\npress BtnNewMap\n"
                          "press OnClick_MapGo:0\nframes 2\ndump\npress BtnNewMap\npress OnClick_MapGo:1\nquit\n");
    // Only two dumps are due: the last trip to map 1 comes after the second one and is checked by
    // the restart below.
    ASSERT_EQ(run.Dumps.size(), 2u) << run.Err;
    EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << "every press reached its button: " << run.Out;
    const json& arrived = run.Dumps[0];
    // Fatal, because on map 0 with its eight ropes both buttons would show anyway, and the checks
    // below would pass without testing map 1.
    ASSERT_EQ(arrived["maps"]["current"], 1);
    EXPECT_EQ(arrived["maps"]["levels"][1]["add"], 0) << "no rope bought on map 1";
    EXPECT_EQ(arrived["visible"]["BtnNewMap"], true) << "the way back";
    EXPECT_EQ(arrived["visible"]["MyRopesButton"], true) << "it showed on map 0, so it shows here";
    EXPECT_EQ(run.Dumps[1]["maps"]["current"], 0) << "the way back was taken";

    // The script above ended by travelling to map 1 and quitting, so this start-up has to find the
    // current map in what was stored.
    const auto restart = Play("frames 3\ndump\n");
    ASSERT_EQ(restart.Dumps.size(), 1u) << restart.Err;
    ASSERT_EQ(restart.Dumps[0]["maps"]["current"], 1);
    EXPECT_EQ(restart.Dumps[0]["visible"]["BtnNewMap"], true) << "after a restart on the fresh map too";
    EXPECT_EQ(restart.Dumps[0]["visible"]["MyRopesButton"], true) << "known from map 0's stored level";
}

TEST_F(MapsRunTest, BackOnMapZeroEverythingIsAsLeftAndARestartStartsOnTheLastMapPlayed)
{
    // Seeding the unlock skips the purchase, so the test is about travel alone.
    game.StoreInt("PREF_MAP_UNLOCKED_1", 1);
    // Three level 0 reels merge into one of level 1, and the wait lets the merge finish before the
    // first dump.
    const auto run = Play("frames 2\npress add\npress add\npress add\npress merge\nwait 3\npress income\nframes 2\ndump\n"
                          "press BtnNewMap\npress OnClick_MapGo:1\nframes 2\npress add\npress add\nframes 2\n"
                          "press BtnNewMap\npress OnClick_MapGo:0\nframes 2\ndump\n",
                          ButtonAlways());
    ASSERT_EQ(run.Dumps.size(), 2u) << run.Err;
    const json& left = run.Dumps[0];
    const json& back = run.Dumps[1];
    EXPECT_EQ(left["line"]["reels"], json::array({1})) << "a merge was made before leaving";
    EXPECT_EQ(back["line"]["reels"], left["line"]["reels"]);
    EXPECT_EQ(back["maps"]["levels"][0], left["maps"]["levels"][0]);
    EXPECT_EQ(back["maps"]["levels"][1]["add"], 2);
    for (const char* button : {"add", "merge", "income"})
        EXPECT_EQ(back["buttons"][button]["price"], left["buttons"][button]["price"]) << button;

    // Taken before the next two runs, as the text that neither of them may change.
    const std::string mapZero = Layout(0);
    // This run starts on map 0, where the last one ended. Its level there is 8 + 3 = 11, enough
    // for the map button to show without ButtonAlways.
    const auto restart = Play("frames 2\npress BtnNewMap\npress OnClick_MapGo:1\nquit\n");
    ASSERT_EQ(restart.ExitCode, 0) << restart.Err;
    const auto later = Play("frames 3\ndump\n");
    ASSERT_EQ(later.Dumps.size(), 1u) << later.Err;
    EXPECT_EQ(later.Dumps[0]["maps"]["current"], 1) << "the map last played";
    EXPECT_EQ(later.Dumps[0]["line"]["reels"], json::array({0, 0})) << "with its own ring, once, not twice";
    EXPECT_EQ(Layout(0), mapZero) << "the map left is not written by travelling or starting";
}

TEST_F(MapsRunTest, AStoredIndexThatNamesNoMapOrALockedOneStartsMapZeroWithOneErrorLine)
{
    // The panel has rows 0 to 2, so -1 and 3 lie just outside the range and 7 well beyond it.
    // Index 2 exists, but nothing here unlocks it.
    const struct
    {
        int stored;
        const char* line;
    } cases[] = {{-1, "names rope system -1, which does not exist"},
                 {3, "names rope system 3, which does not exist"},
                 {7, "names rope system 7, which does not exist"},
                 {2, "names rope system 2, whose map is locked"}};
    for (const auto& c : cases)
    {
        // Each case on map 0 as the fixture left it: eight ropes bought, none on the ring.
        game.StoreInt("PREF_ADD_ROPE_LEVEL", 8);
        // The cases share one data directory, and each leaves a reel on the ring. Without the
        // removal the second case would end with two reels and fail the layout check. A file that
        // is not there is no error for remove.
        std::filesystem::remove(game.DataDir() + "/InputReelSave0.json");
        game.StoreInt("PREF_CURRENT_ROPE_SYSTEM", c.stored);
        const auto run = Play("frames 2\npress add\nframes 2\npress BtnNewMap\ndump\n");
        ASSERT_EQ(run.Dumps.size(), 1u) << c.line << ": " << run.Err;
        const json& maps = run.Dumps[0]["maps"];
        EXPECT_EQ(maps["current"], 0) << c.line;
        EXPECT_EQ(maps["levels"][0]["add"], 9) << c.line << ": map 0's progress is the one played";
        EXPECT_EQ(maps["levels"][2]["add"], 0) << c.line << ": and no other map's";
        EXPECT_EQ(maps["panel"]["rows"][0]["state"], "YOU ARE HERE") << c.line;
        EXPECT_EQ(maps["panel"]["rows"][2]["state"], "LOCKED") << c.line << ": a locked map is no place the player is";
        EXPECT_EQ(maps["panel"]["rows"][2]["go"], false) << c.line;
        EXPECT_EQ(Layout(0), R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0}]}]})") << c.line;
        const auto first = run.Err.find(c.line);
        EXPECT_NE(first, std::string::npos) << run.Err;
        // If the line was not found, first + 1 wraps round to 0 and the search finds nothing
        // again, so only the check above fails.
        EXPECT_EQ(run.Err.find(c.line, first + 1), std::string::npos) << c.line << ": one line";
        // The inner find gives the first "[error]" and the outer one looks for another after it.
        EXPECT_EQ(run.Err.find("[error]", run.Err.find("[error]") + 1), std::string::npos)
            << c.line << ": and no other error: " << run.Err;
    }
}

TEST_F(MapsRunTest, TravellingMidMergeWithTheSpecialRopeAndUnsoldRollsLosesNothing)
{
    game.StoreInt("PREF_MAP_UNLOCKED_1", 1);
    // Three reels to merge, rolls wound by taps, the special rope on the ring, then the merge
    // started and the player gone at once.
    const auto run = Play("ads video 1\nframes 2\npress add\npress add\npress add\ntap 40\nwait 20\n"
                          "ads rewarded finished\npress OnClick_SpecialRope\nwait 2\npress BtnNewMap\n"
                          "press merge\ndump\npress OnClick_MapGo:1\nframes 2\ndump\n"
                          "press BtnNewMap\npress OnClick_MapGo:0\nframes 2\ndump\n",
                          ButtonAlways());
    ASSERT_EQ(run.Dumps.size(), 3u) << run.Err;
    const json& leaving = run.Dumps[0];
    const json& arrived = run.Dumps[1];
    const json& back = run.Dumps[2];
    // These fatal checks prove that the script reached the state under test. If timings change,
    // the rest could otherwise pass with nothing at stake.
    ASSERT_EQ(leaving["line"]["merging"], true) << "the merge runs as the player leaves";
    ASSERT_EQ(leaving["bonuses"]["active"][4], true) << "and so does the special rope";
    ASSERT_GT(leaving["line"]["rolls"].get<int>(), 0);
    const double rollValue = leaving["line"]["rollValue"].get<double>();
    ASSERT_GT(rollValue, 1.0);

    // A lower bound, so other money earned around the trip does not fail it.
    EXPECT_GE(arrived["money"].get<double>(), leaving["money"].get<double>() + rollValue) << "the rolls were sold";
    EXPECT_EQ(arrived["line"]["rolls"], 0);
    EXPECT_EQ(arrived["bonuses"]["active"][4], false) << "the special rope ended with the line it was on";
    EXPECT_EQ(arrived["globals"]["IsAddSpecialRopeActive"], false);
    // Together with the next line this pins the count to the map where the merge began, not the
    // one current afterwards.
    EXPECT_EQ(arrived["maps"]["levels"][0]["merge"], 1) << "the merge was completed and counted on map 0";
    EXPECT_EQ(arrived["maps"]["levels"][1]["merge"], 0);

    EXPECT_EQ(back["line"]["reels"], json::array({1})) << "the merged reel, and no special rope";
    EXPECT_EQ(back["line"]["rolls"], 0);
}

TEST_F(MapsRunTest, EarningsWhileAwayAreThoseOfTheMapLastPlayed)
{
    // Without this, index 1 would be refused as a locked map and both runs would measure map 0.
    game.StoreInt("PREF_MAP_UNLOCKED_1", 1);
    const std::string twoReels = R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":0}]}]})";
    // Both maps get the same text, so the map is the only difference between the two amounts. Each
    // temporary stream closes at the end of its statement, before any run reads the file.
    for (int map : {0, 1})
        std::ofstream(game.DataDir() + "/InputReelSave" + std::to_string(map) + ".json") << twoReels;
    double amounts[2] = {};
    for (int map : {0, 1})
    {
        game.StoreInt("PREF_CURRENT_ROPE_SYSTEM", map);
        const auto run = Play("frames 3\ndump\n", {"--away", "3600"});
        ASSERT_EQ(run.Dumps.size(), 1u) << run.Err;
        EXPECT_EQ(run.Dumps[0]["maps"]["current"], map);
        amounts[map] = run.Dumps[0]["offline"]["amount"].get<double>();
    }
    // Fatal, as the ratio below divides by this amount.
    ASSERT_GT(amounts[0], 0.0);
    EXPECT_NEAR(amounts[1] / amounts[0], 6.0, 1e-4) << "the same ring earns six times as much on map 1";
}
