/*
 * Plays the same short script from the same save under one remote tuning after another, and checks
 * that reels and money are neither lost nor turned into nonsense. A run on the defaults comes
 * first and gives the money that a refused tuning must match exactly. Each tuning then gets a
 * freshly written save, a tuned run, and a restart on the defaults in the same data directory,
 * which shows that what the tuned run stored still reads back.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

using nlohmann::json;

namespace
{
// The saved game every run starts on: $1000, the first income upgrade, and three reels, the
// last of level 3 (whose gain a wild growth factor overflows).
const json SavedReels = json::array({0, 0, 3});
const json ReelsAfterTheBuy = json::array({0, 0, 3, 0});
constexpr double SavedMoney = 1000.0;
// The first rope's price under the default tuning.
constexpr double FirstRopePrice = 10.0;

// Read the save, earn a while (tapping), buy a rope, sell the rolls.
constexpr const char* Play = "frames 3\ndump\ntap 10\nwait 20\npress add\nframes 3\npress OnClick_Sell\nframes 3\ndump\n";

// The run that only quits comes before the values and the layout are stored, so it starts on an
// empty directory and cannot change them. ASSERT_EQ needs a function that returns void.
void WriteTheSave(const GameProcess& game)
{
    std::filesystem::remove_all(game.DataDir());
    std::filesystem::create_directories(game.DataDir());
    ASSERT_EQ(game.Run("quit\n").ExitCode, 0);
    game.StoreReal("PREF_MONEY", SavedMoney);
    game.StoreInt("PREF_INCOME_UPGRADE_LEVEL", 1);
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":0},{"ReelLevel":3}]}]})";
}

// Parsing without exceptions makes broken text a discarded value and so an empty list, which fails
// the caller's comparison instead of throwing. Text that does parse must hold group 0 and its
// reels.
json LevelsInTheLayoutFile(const GameProcess& game)
{
    const json layout = json::parse(GameProcess::ReadText(game.DataDir() + "/InputReelSave0.json"), nullptr, false);
    json levels = json::array();
    if (layout.is_discarded())
        return levels;
    for (const json& reel : layout["InputReelGroups"][0]["InputReels"])
        levels.push_back(reel["ReelLevel"]);
    return levels;
}

std::vector<std::string> Fetch(const std::vector<std::string>& pairs)
{
    std::vector<std::string> arguments;
    for (const std::string& pair : pairs)
        arguments.insert(arguments.end(), {"--remote", pair});
    return arguments;
}
} // namespace

TEST(ExtremeTuningRunTest, NoTuningDeletesOrPoisonsTheSavedReelsOrMoney)
{
    enum class eTuning
    {
        // A negative value: refused, so the game plays exactly as on the defaults.
        REFUSED,
        // Allowed however wild: a gain that overflows is held at the largest amount.
        TAKEN,
    };
    struct Case
    {
        std::vector<std::string> remote;
        eTuning tuning;
    };
    // 3e38 lies just under the largest float, about 3.4e38, and 1e13 cubed is 1e39, just over it.
    // In the pair, a zero base meets a huge growth: infinity times zero is NaN, which the money
    // check below rejects.
    const Case cases[] = {
        {{"BaseMoneyPointGain=-1000"}, eTuning::REFUSED},
        {{"IncomeMultiplierMoneyPointGain=-2"}, eTuning::REFUSED},
        {{"IncrementalRollPartGain=-1000"}, eTuning::REFUSED},
        {{"BaseAddRopePrice=-1000"}, eTuning::REFUSED},
        {{"DefaultRotatingSpeed=-175"}, eTuning::REFUSED},
        {{"ExponentialMoneyPointGain=1e13"}, eTuning::TAKEN},
        {{"ExponentialRollPartGain=1e13"}, eTuning::TAKEN},
        {{"IncrementalMoneyPointGain=3e38"}, eTuning::TAKEN},
        {{"ExponentialMoneyPointGain=1e30", "BaseMoneyPointGain=0"}, eTuning::TAKEN},
        {{"DefaultRotatingSpeed=3e38"}, eTuning::TAKEN},
    };
    const GameProcess game;
    // Lies beside the data directory, not in it, because WriteTheSave empties that directory for
    // each case.
    const std::string noValues = game.DataDir() + "-defaults.json";
    std::ofstream(noValues) << "{}";
    const std::vector<std::string> defaults{"--remote-file", noValues};

    WriteTheSave(game);
    const auto reference = game.Run(Play, defaults);
    ASSERT_EQ(reference.Dumps.size(), 2u) << reference.Err;
    const double moneyOnTheDefaults = reference.Dumps[1]["money"].get<double>();
    EXPECT_GT(moneyOnTheDefaults, SavedMoney - FirstRopePrice) << "the reels earn";

    for (const Case& c : cases)
    {
        const std::string what = c.remote.size() == 1 ? c.remote[0] : c.remote[0] + " " + c.remote[1];
        WriteTheSave(game);
        const auto tuned = game.Run(Play, Fetch(c.remote));
        ASSERT_EQ(tuned.Dumps.size(), 2u) << what << "\n" << tuned.Err;
        EXPECT_EQ(tuned.Dumps[0]["line"]["reels"], SavedReels) << what << ": the save is read whole";
        EXPECT_EQ(tuned.Dumps[0]["money"], SavedMoney) << what;
        const json& played = tuned.Dumps[1];
        EXPECT_EQ(played["line"]["reels"], ReelsAfterTheBuy) << what << ": the rope bought joins the saved ones";
        EXPECT_EQ(LevelsInTheLayoutFile(game), ReelsAfterTheBuy) << what << ": and the purchase writes them all";
        const double money = played["money"].get<double>();
        // The floor is 1000 - 10 = 990, as the rope is the script's one expense. Infinity would
        // pass the comparison alone, hence the finite check.
        EXPECT_TRUE(std::isfinite(money) && money >= SavedMoney - FirstRopePrice) << what << ": money " << money;
        if (c.tuning == eTuning::REFUSED)
        {
            EXPECT_EQ(money, moneyOnTheDefaults) << what << ": a refused value is the default";
            const std::string key = what.substr(0, what.find('='));
            EXPECT_NE(tuned.Err.find("Remote value " + key + " = '"), std::string::npos) << what;
        }

        // The save is not rewritten here: this run must find what the tuned one left. The empty
        // fetch takes the place of the tuning.
        const auto restarted = game.Run("frames 3\ndump\n", defaults);
        ASSERT_EQ(restarted.Dumps.size(), 1u) << what << "\n" << restarted.Err;
        EXPECT_EQ(restarted.Dumps[0]["line"]["reels"], ReelsAfterTheBuy) << what << ": a fetch of the defaults";
        EXPECT_EQ(restarted.Dumps[0]["money"].get<double>(), money) << what;
    }
    std::filesystem::remove(noValues);
}
