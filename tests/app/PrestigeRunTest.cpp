/*
 * Plays a whole reset through separate runs of the game that share one data directory. A short run
 * comes first, then the Store calls lay a rich, well-advanced state over what it left, a scripted
 * run presses the buttons, and a last run shows what a restart keeps. Each dump in a script adds
 * one entry to Dumps, so the expectations depend on the order of the script's lines.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

using nlohmann::json;

// The reset for golden spools as a script plays it: the map panel's row, the confirmation,
// its two answers, and the dump's account of the spools, across a restart.
TEST(PrestigeRunTest, AScriptOpensTheConfirmationClosesItResetsAndTheNewRunKeepsItsSpoolsAcrossARestart)
{
    const GameProcess game;
    ASSERT_EQ(game.Run("frames 3\n").ExitCode, 0);
    game.StoreReal("PREF_MONEY", 50000.0);
    game.StoreInt("PREF_IS_TUTORIAL_DONE", 1);
    game.StoreInt("PREF_ADD_ROPE_LEVEL", 8);
    // Nine and a half units of the default ($10k a spool): three spools to give.
    game.StoreReal("PREF_PRESTIGE_EARNED", 9.5e4);

    // Dump 0 is the state before any press, 1 has the confirmation open, 2 follows its closing and
    // 3 follows the reset. Two presses are meant to miss: the first OnClick_Prestige comes before
    // BtnNewMap, and the first OnClick_PrestigeConfirm after OnClick_Close.
    const auto run = game.Run("frames 2\ndump\npress OnClick_Prestige\npress BtnNewMap\npress OnClick_Prestige\ndump\n"
                              "press OnClick_Close\nframes 1\ndump\npress OnClick_PrestigeConfirm\n"
                              "press OnClick_Prestige\npress OnClick_PrestigeConfirm\nframes 3\ndump\n");
    ASSERT_EQ(run.Dumps.size(), 4u) << run.Err;
    EXPECT_NE(run.Out.find("IGNORED OnClick_Prestige"), std::string::npos) << "the row's button is in the closed panel";
    EXPECT_NE(run.Out.find("IGNORED OnClick_PrestigeConfirm"), std::string::npos)
        << "with no confirmation open, there is nothing to confirm";
    EXPECT_EQ(run.Dumps[0]["prestige"],
              json({{"earned", 9.5e4}, {"spools", 0}, {"wouldGive", 3}, {"bonus", 1.0}, {"run", 0}}))
        << "$95k earned: three spools to give, none held";
    ASSERT_EQ(run.Dumps[1]["popups"].size(), 1u);
    EXPECT_EQ(run.Dumps[1]["popups"][0]["kind"], "PopupPrestige") << "the confirmation opens";
    EXPECT_EQ(run.Dumps[2]["popups"].size(), 0u) << "closed";
    EXPECT_EQ(run.Dumps[2]["prestige"]["spools"], 0) << "closing gives nothing";

    const json& after = run.Dumps[3];
    // With earned back at zero, wouldGive is zero too, so a second reset right away would add no
    // spools.
    EXPECT_EQ(after["prestige"], json({{"earned", 0.0}, {"spools", 3}, {"wouldGive", 0}, {"bonus", 1.3}, {"run", 1}}))
        << "three spools held, the factor 1.3 on every gain";
    EXPECT_EQ(after["money"], 15.0) << "the money back to the start";
    EXPECT_EQ(after["maps"]["current"], 0);
    EXPECT_TRUE(after["line"]["reels"].empty()) << "an empty ring";
    const std::vector<std::string> events = game.AnalyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Prestige"), 1) << "one reset, one event";

    const auto again = game.Run("frames 2\npress add\nwait 10\ndump\n");
    ASSERT_EQ(again.Dumps.size(), 1u) << again.Err;
    EXPECT_EQ(again.Dumps[0]["prestige"]["spools"], 3) << "the spools are kept across a restart, given once";
    EXPECT_EQ(again.Dumps[0]["line"]["reels"], json::array({0}));
    // This holds whatever the ten seconds bring: had the rope paid 7, the money would be 15 - 10 +
    // 7 = 12, and 12 - 5 is 7 again.
    EXPECT_DOUBLE_EQ(again.Dumps[0]["prestige"]["earned"].get<double>(),
                     again.Dumps[0]["money"].get<double>() - 5.0)
        << "what the new run earned: its money less the $15 it began with, plus the $10 its rope cost";
}
