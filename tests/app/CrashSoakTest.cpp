#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "support/GameProcess.h"

namespace
{
using D = GameConfigManager::Defaults;

// What the purchases that the stored levels and the layout show cost, as the game charges
// them one by one: the money a game started with must be at least this much above its money
// now, or a price was taken for nothing.
double Spent(int addLevel, int mergesMade, int incomeLevel)
{
    double spent = 0.0;
    for (int level = 0; level < addLevel; ++level)
        spent += Utility::Formulas::Price({D::ExponentialAddRopePrice, D::IncrementalAddRopePrice, D::BaseAddRopePrice}, level);
    for (int level = 0; level < mergesMade; ++level)
        spent += Utility::Formulas::Price({D::ExponentialMergePrice, D::IncrementalMergePrice, D::BaseMergePrice}, level);
    for (int level = 0; level < incomeLevel; ++level)
        spent += Utility::Formulas::Price({D::ExponentialIncomePrice, D::IncrementalIncomePrice, D::BaseIncomePrice}, level);
    return spent;
}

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
// files are whole, the game starts on them, and no purchase was paid for and lost. The line
// stands still (no earnings), so the money tells exactly what was charged. ROPELINE_SOAK_KILLS
// sets the number of kills (50 by default; the README's long form runs 1,000).
TEST(CrashSoakTest, NoKillAtAnyMomentCorruptsAFileOrLosesAPurchase)
{
    const int kills = std::getenv("ROPELINE_SOAK_KILLS") != nullptr ? std::atoi(std::getenv("ROPELINE_SOAK_KILLS")) : 50;
    // Small enough that the float money's rounding over every purchase stays far below the
    // cheapest price (10).
    const double startMoney = 100000.0;
    const GameProcess game;
    const std::vector<std::string> still = {"--remote", "DefaultRotatingSpeed=0"};
    ASSERT_EQ(game.Run("frames 3\n", still).ExitCode, 0);
    game.StoreReal("PREF_MONEY", startMoney);
    std::string buying = "frames 2\n";
    for (int round = 0; round < 400; ++round)
        buying += "press add\nframes 2\npress merge\nframes 7\npress income\nframes 40\n";

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> moment(5, 120);
    for (int kill = 0; kill < kills; ++kill)
    {
        game.RunKilledAfter(buying, still, moment(random));
        SCOPED_TRACE("after kill " + std::to_string(kill + 1));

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
        const auto run = game.Run("frames 3\ndump\nquit\n", still);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_EQ(run.Dumps.size(), 1u);
        const auto& dump = run.Dumps[0];
        ASSERT_EQ(dump["line"]["reels"], nlohmann::json(saved)) << "the reels shown are the layout file's";

        const double money = dump["money"].get<double>();
        ASSERT_TRUE(std::isfinite(money) && money >= 0.0) << money;
        // Every merge took three reels of a level into one (the ring never fills here), so
        // the reels hold 3^level ropes each, and two reels fewer stand for one merge.
        ASSERT_LT(saved.size(), 12u);
        int ropes = 0;
        for (const int level : saved)
            ropes += static_cast<int>(std::pow(3, level));
        const int mergesMade = (ropes - static_cast<int>(saved.size())) / 2;
        // Every rope and merge counted is on the ring.
        ASSERT_GE(ropes, dump["prefs"]["PREF_ADD_ROPE_LEVEL"].get<int>()) << "a rope counted but missing";
        ASSERT_GE(mergesMade, dump["prefs"]["PREF_MERGE_LEVEL"].get<int>()) << "a merge counted but missing";
        const double spent = Spent(dump["prefs"]["PREF_ADD_ROPE_LEVEL"].get<int>(), mergesMade,
                                   dump["prefs"]["PREF_INCOME_UPGRADE_LEVEL"].get<int>());
        // The money is a float: each charge rounds by at most half a step of 1/128 at this
        // size, a few units over every purchase it can pay for, well below the cheapest (10).
        ASSERT_GE(money, startMoney - spent - 3.0) << "a price was taken for a purchase the game does not hold: "
                                                   << dump["prefs"].dump() << ", reels " << dump["line"]["reels"].dump();
    }
}
