#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "support/GameProcess.h"

namespace
{
// Prices that stay the same at every level, in whole dollars, so the money holds every
// sum exactly: the money left tells to the dollar what was charged.
constexpr int AddPrice = 10;
constexpr int MergePrice = 20;
constexpr int IncomePrice = 40;
// Far more than a game of the soak spends (GameKills runs of at most RoundsPerRun rounds,
// 70 each), so every purchase is paid for and none is refused for want of money.
constexpr double StartMoney = 100000.0;
// Kills on one data directory before the next game starts on a fresh one. At most
// RoundsPerRun ropes a run keep the ring far from full (a ring of 400 ropes merged by threes
// holds at most 11 reels, 12 seats), where a merge always takes three reels of one level.
constexpr int GameKills = 50;
constexpr int RoundsPerRun = 8;

std::vector<std::string> Tuning()
{
    std::vector<std::string> tuning = {
        // The line stands still: nothing is earned, so the money moves only by prices.
        "--remote", "DefaultRotatingSpeed=0",
        // No popup covers the upgrade buttons in the seconds a run lasts (the bonus offer,
        // the interstitials and the rate-us prompt come later than a run ends).
        "--remote", "ExtraRopeOfferEnablingLevel=1000000"};
    for (const auto& [name, price] : {std::pair{"AddRope", AddPrice}, {"Merge", MergePrice}, {"Income", IncomePrice}})
    {
        for (const std::string& term : {"Base" + std::string(name) + "Price=" + std::to_string(price),
                                        "Incremental" + std::string(name) + "Price=0",
                                        "Exponential" + std::string(name) + "Price=1"})
            tuning.insert(tuning.end(), {"--remote", term});
    }
    return tuning;
}

// Buys without pause: RoundsPerRun rounds of a rope, a merge and an income upgrade, with no
// video to watch (no free purchase, every one paid). A dump before each purchase marks the
// moments the soak kills at: right after one, as the purchase's writes begin.
std::string BuyingScript()
{
    std::string script = "ads rewarded none\nframes 2\n";
    for (int round = 0; round < RoundsPerRun; ++round)
        script += "dump\npress add\nframes 2\ndump\npress merge\nframes 7\ndump\npress income\nframes 40\n";
    return script;
}
constexpr int MarksPerRun = 3 * RoundsPerRun;

bool IsSound(const std::string& database)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* check = nullptr;
    const bool sound = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                       sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                       sqlite3_step(check) == SQLITE_ROW &&
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return sound;
}
} // namespace

// A phone that dies at any moment of a game that buys without pause: after every kill the
// files are whole, the game starts on them (and clears away any write the kill cut short), and
// no purchase was paid for and lost. Each kill comes right after a dump the game printed, the
// count drawn at random, so the game gets as far on any machine. ROPELINE_SOAK_KILLS sets the
// number of kills (50 by default, one game; the README's long form runs 1,000, twenty games).
TEST(CrashSoakTest, NoKillAtAnyMomentCorruptsAFileOrLosesAPurchase)
{
    const int kills = std::getenv("ROPELINE_SOAK_KILLS") != nullptr ? std::atoi(std::getenv("ROPELINE_SOAK_KILLS")) : 50;
    const GameProcess game;
    const std::string buying = BuyingScript();
    const std::vector<std::string> tuning = Tuning();
    // Ropes the games bought: the add-rope level each game ended with, summed.
    int ropesBought = 0;
    int ropesThisGame = 0;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> mark(1, MarksPerRun);
    for (int kill = 0; kill < kills; ++kill)
    {
        SCOPED_TRACE("after kill " + std::to_string(kill + 1));
        if (kill % GameKills == 0)
        {
            ropesBought += std::exchange(ropesThisGame, 0);
            std::filesystem::remove_all(game.DataDir());
            std::filesystem::create_directories(game.DataDir());
            ASSERT_EQ(game.Run("frames 3\n", tuning).ExitCode, 0);
            game.StoreReal("PREF_MONEY", StartMoney);
        }
        ASSERT_TRUE(game.RunKilledAfterLines(buying, tuning, mark(random))) << "the game got as far as the kill's mark";

        ASSERT_TRUE(IsSound(game.DataDir() + "/prefs.db")) << "the preference store passes its integrity check";
        std::vector<int> saved;
        if (std::filesystem::exists(game.DataDir() + "/InputReelSave0.json"))
        {
            std::ifstream file(game.DataDir() + "/InputReelSave0.json");
            const auto layout = nlohmann::json::parse(file, nullptr, false);
            ASSERT_FALSE(layout.is_discarded()) << "the layout file parses";
            for (const auto& reel : layout["InputReelGroups"][0]["InputReels"])
                saved.push_back(reel["ReelLevel"].get<int>());
        }
        const auto run = game.Run("frames 3\ndump\nquit\n", tuning);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_EQ(run.Dumps.size(), 1u);
        for (const auto& entry : std::filesystem::directory_iterator(game.DataDir()))
            ASSERT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "a write the kill cut short is cleared away at the next start";
        const auto& dump = run.Dumps[0];
        ASSERT_EQ(dump["line"]["reels"], nlohmann::json(saved)) << "the reels shown are the layout file's";

        // Every merge took three reels of a level into one (the ring is never full here), so
        // the reels hold 3^level ropes each, and two reels fewer stand for one merge.
        ASSERT_LT(saved.size(), 12u) << "the ring is not full";
        int ropes = 0;
        for (const int level : saved)
            ropes += static_cast<int>(std::pow(3, level));
        const int mergesMade = (ropes - static_cast<int>(saved.size())) / 2;
        const auto& prefs = dump["prefs"];
        // Every rope and merge counted is on the ring.
        ASSERT_GE(ropes, prefs["PREF_ADD_ROPE_LEVEL"].get<int>()) << "a rope counted but missing";
        ASSERT_GE(mergesMade, prefs["PREF_MERGE_LEVEL"].get<int>()) << "a merge counted but missing";
        // The purchases the stored levels and the ring show, each at its price: the money
        // now is at least what the start money leaves after them (more only where a crash
        // came between a purchase and its charge), and always enough for the next purchase.
        const double spent = double(AddPrice) * prefs["PREF_ADD_ROPE_LEVEL"].get<int>() + double(MergePrice) * mergesMade +
                             double(IncomePrice) * prefs["PREF_INCOME_UPGRADE_LEVEL"].get<int>();
        const double money = dump["money"].get<double>();
        ASSERT_GE(money, StartMoney - spent) << "a price was taken for a purchase the game does not hold: "
                                             << prefs.dump() << ", reels " << dump["line"]["reels"].dump();
        ASSERT_GE(money, IncomePrice) << "the money never runs short of a purchase";
        ropesThisGame = prefs["PREF_ADD_ROPE_LEVEL"].get<int>();
    }
    ropesBought += ropesThisGame;
    EXPECT_GT(ropesBought, kills) << "the games bought all along, not only at first";
}
