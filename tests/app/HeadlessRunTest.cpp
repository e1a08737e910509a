#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

namespace
{
// Writes one real value into the game's preference database, as a previous run would have.
void StoreReal(const std::string& dataDir, const char* key, double value)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/prefs.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO prefs (key, value) VALUES ('" + std::string(key) + "', " +
                            std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
} // namespace

TEST(HeadlessRunTest, AFirstRunStartsFreshAndASecondRunRemembers)
{
    const GameProcess game;
    const auto first = game.Run("frames 3\ndump\n");
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    ASSERT_EQ(first.Dumps.size(), 1u);
    const auto& dump = first.Dumps[0];
    EXPECT_EQ(dump["money"], 15.0);
    EXPECT_EQ(dump["firstGame"], true);
    EXPECT_EQ(dump["state"], "GAME");
    EXPECT_EQ(dump["initialized"], true);
    EXPECT_EQ(dump["prefs"].size(), 11u);
    EXPECT_EQ(dump["prefs"]["PREF_IS_FIRST_PLAY"], 0);
    EXPECT_EQ(dump["line"]["speedMultiplier"], 0.0);
    for (const char* line : {"Gameconfig initialized", "IntersitialFirstShow:60", "IntersitialPeriod:60",
                             "PopUpTimeFirst:90", "PopupPeriod:60"})
        EXPECT_NE(first.Err.find(line), std::string::npos) << line;

    StoreReal(game.DataDir(), "PREF_MONEY", 42.5);
    const auto second = game.Run("frames 3\ndump\n");
    ASSERT_EQ(second.Dumps.size(), 1u);
    EXPECT_EQ(second.Dumps[0]["firstGame"], false);
    EXPECT_EQ(second.Dumps[0]["money"], 42.5);
}

TEST(HeadlessRunTest, ScriptsRunInOrderSkipBadLinesAndStopAtQuit)
{
    const GameProcess game;
    const auto run = game.Run("# comment\ndump\nwait 1.5\nbogus 1\nframes x\ntap 2\ndump # after\nquit\ndump\n");
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Dumps.size(), 2u) << "nothing runs after quit";
    EXPECT_EQ(run.Dumps[0]["time"], 0.0);
    EXPECT_NEAR(run.Dumps[1]["time"].get<double>(), 1.5 + 4.0 / 60.0, 1e-4) << "the wait and the two taps";
    EXPECT_NE(run.Err.find("Script line 4: unknown command 'bogus'"), std::string::npos);
    EXPECT_NE(run.Err.find("Script line 5: 'frames' takes a whole number"), std::string::npos);
}

TEST(HeadlessRunTest, RemoteValuesAreUsedAndCachedForTheNextRun)
{
    const GameProcess game;
    const auto fetched = game.Run("frames 2\n", {"--remote", "IntersitialFirstShow=30", "--remote", "PopupPeriod=45"});
    EXPECT_NE(fetched.Err.find("IntersitialFirstShow:30"), std::string::npos);
    EXPECT_NE(fetched.Err.find("PopupPeriod:45"), std::string::npos);

    const auto cached = game.Run("frames 2\n");
    EXPECT_NE(cached.Err.find("IntersitialFirstShow:30"), std::string::npos) << "the last fetch is cached";

    const std::string file = game.DataDir() + "-remote.json";
    std::ofstream(file) << R"({"IntersitialPeriod": "15", "PopUpTimeFirst": "12.5"})";
    const auto fromFile = game.Run("frames 2\n", {"--remote-file", file});
    EXPECT_NE(fromFile.Err.find("IntersitialPeriod:15"), std::string::npos);
    EXPECT_NE(fromFile.Err.find("IntersitialFirstShow:60"), std::string::npos) << "a fetch replaces the cache";
    EXPECT_NE(fromFile.Err.find("PopUpTimeFirst:90"), std::string::npos) << "a fraction is no integer";

    std::ofstream(file) << "not json";
    const auto broken = game.Run("frames 2\ndump\n", {"--remote-file", file});
    EXPECT_EQ(broken.ExitCode, 0);
    EXPECT_NE(broken.Err.find("is not a JSON object"), std::string::npos);
    EXPECT_EQ(broken.Dumps.at(0)["state"], "GAME");
    std::filesystem::remove(file);
}

TEST(HeadlessRunTest, ACorruptPreferenceDatabaseIsMovedAsideAndTheGameStartsFresh)
{
    const GameProcess game;
    std::ofstream(game.DataDir() + "/prefs.db") << std::string(2048, '#');
    const auto run = game.Run("frames 3\ndump\n");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Dumps.at(0)["firstGame"], true);
    EXPECT_EQ(run.Dumps.at(0)["money"], 15.0);
    EXPECT_NE(run.Err.find("prefs.db' is corrupt; moved aside"), std::string::npos);
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(game.DataDir()))
        aside = aside || entry.path().filename().string().starts_with("prefs.db.corrupt-");
    EXPECT_TRUE(aside);
}

TEST(HeadlessRunTest, ADataDirectoryThatCannotBeWrittenCostsOneErrorAndTheGameStillRuns)
{
    const GameProcess game;
    std::ofstream(game.DataDir() + "/file") << "x";
    const auto run = game.Run("frames 3\ndump\n", {}, game.DataDir() + "/file/data");
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Dumps.at(0)["state"], "GAME");
    EXPECT_EQ(run.Dumps.at(0)["money"], 15.0);
    std::size_t reports = 0;
    for (auto at = run.Err.find("cannot be written"); at != std::string::npos; at = run.Err.find("cannot be written", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << run.Err;
}
