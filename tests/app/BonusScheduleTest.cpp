#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

// The bonus schedule, the five-times sale, the rate-us prompt and the tutorial as a player
// meets them: whole headless games on the virtual clock, looked at through dumps taken every
// half second.
namespace
{
using nlohmann::json;

constexpr int FramesPerSecond = 60;

// A script that dumps the state every half second up to `untilSeconds` and presses at the
// given moments (seconds of game time; a press takes two frames). Counted in frames, so no
// rounding of waits adds up over a long run.
std::string Timeline(double untilSeconds, const std::map<double, std::string>& presses, const std::string& start = "")
{
    std::string script = "frames 3\n" + start;
    int frame = 3;
    for (std::size_t at = start.find("press"); at != std::string::npos; at = start.find("press", at + 1))
        frame += 2;
    auto press = presses.begin();
    const int until = static_cast<int>(untilSeconds * FramesPerSecond);
    for (int next = FramesPerSecond / 2; next <= until; next += FramesPerSecond / 2)
    {
        for (; press != presses.end() && static_cast<int>(press->first * FramesPerSecond) <= next; ++press)
        {
            const int at = std::max(frame, static_cast<int>(press->first * FramesPerSecond));
            if (at > frame)
                script += "frames " + std::to_string(at - frame) + "\n";
            script += press->second + "\n";
            frame = at + 2;
        }
        if (next > frame)
            script += "frames " + std::to_string(next - frame) + "\n";
        frame = std::max(frame, next);
        script += "dump\n";
    }
    return script;
}

std::vector<std::string> PopupKinds(const json& dump)
{
    std::vector<std::string> kinds;
    for (const json& popup : dump["popups"])
        kinds.push_back(popup["kind"]);
    return kinds;
}

bool HasPopup(const json& dump, const std::string& kind)
{
    const auto kinds = PopupKinds(dump);
    return std::ranges::find(kinds, kind) != kinds.end();
}

// The time of the first dump at or after `from` for which `holds` is true.
template <class F> std::optional<double> FirstTime(const std::vector<json>& dumps, F holds, double from = 0.0)
{
    for (const json& dump : dumps)
    {
        if (dump["time"].get<double>() >= from && holds(dump))
            return dump["time"].get<double>();
    }
    return std::nullopt;
}

const json& DumpAt(const std::vector<json>& dumps, double time)
{
    return *std::ranges::min_element(dumps, {}, [time](const json& dump) {
        return std::abs(dump["time"].get<double>() - time);
    });
}
} // namespace

TEST(BonusScheduleTest, AFirstGameIsGuidedThenUnlocksOffersTheSaleAndAsksForARatingOnce)
{
    const GameProcess game;
    ASSERT_EQ(game.Run("quit\n").ExitCode, 0);
    game.StoreReal("PREF_MONEY", 1000.0);

    // The first reel comes at once; three of them make a merge, which ends the tutorial. The
    // first offer (automatic tapping) is claimed and watched; the next two are closed, the
    // fourth (special rope) stays open over the end of the rate-us wait.
    const std::string tutorial = "dump\npress add\ndump\npress add\npress add\n";
    const auto run = game.Run(Timeline(330.0, {{3.0, "dump"},
                                              {4.0, "press merge"},
                                              {91.0, "press OnClick_Claim"},
                                              {160.0, "press OnClick_Close"},
                                              {225.0, "press OnClick_Close"},
                                              {310.0, "press OnClick_Close"}},
                                       tutorial));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<json>& dumps = run.Dumps;

    const json& before = dumps.at(0);
    EXPECT_TRUE(before["tutorialActive"]);
    EXPECT_TRUE(before["visible"]["ObjTutorialArrowAddRope"]);
    EXPECT_FALSE(before["visible"]["ObjSellButton"]);
    const json& firstReel = dumps.at(1);
    EXPECT_FALSE(firstReel["visible"]["ObjTutorialArrowAddRope"]);
    EXPECT_TRUE(firstReel["visible"]["ObjSellButton"]) << "the stored money is already 10 or more";
    EXPECT_EQ(firstReel["prefs"]["PREF_IS_TUTORIAL_DONE"], 1) << "stored as done with the first reel";
    const json& mergeable = DumpAt(dumps, 3.0);
    EXPECT_TRUE(mergeable["visible"]["ObjTutorialArrowMerge"]);
    const json& merged = DumpAt(dumps, 8.0);
    EXPECT_EQ(merged["line"]["reels"], json::array({1}));
    EXPECT_FALSE(merged["tutorialActive"]);
    EXPECT_FALSE(merged["visible"]["ObjTutorialArrowMerge"]);

    // 90 s after the first reel: the automatic-tapping button and its first offer together.
    const json& early = DumpAt(dumps, 89.5);
    EXPECT_FALSE(early["bonuses"]["canShow"][1]);
    EXPECT_FALSE(early["visible"]["UIBonusButtons"][1]);
    const auto offered = FirstTime(dumps, [](const json& dump) { return HasPopup(dump, "PopupAutoClick"); });
    ASSERT_TRUE(offered);
    EXPECT_NEAR(*offered, 90.3, 0.3);
    EXPECT_TRUE(DumpAt(dumps, *offered)["visible"]["UIBonusButtons"][1]);

    // Claimed at 91 s, watched for 5 s: the popup goes and the bonus counts 30 s down.
    const json& running = DumpAt(dumps, 97.5);
    EXPECT_TRUE(running["bonuses"]["active"][1]);
    EXPECT_TRUE(running["globals"]["IsAutoClickActive"]);
    EXPECT_EQ(running["bonuses"]["texts"][1], "28");
    EXPECT_FALSE(running["visible"]["UIBonusButtons"][1]) << "the countdown replaces the button";
    EXPECT_TRUE(PopupKinds(running).empty());
    EXPECT_FALSE(DumpAt(dumps, 127.0)["bonuses"]["active"][1]) << "over 30 s after the video";
    EXPECT_TRUE(DumpAt(dumps, 127.0)["visible"]["UIBonusButtons"][1]);

    // The offers of the first game come one by one, 60 s after the last one went.
    const auto second = FirstTime(dumps, [](const json& dump) { return HasPopup(dump, "Popup2xMoney"); });
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, 96.1 + 60.0, 0.6);
    EXPECT_TRUE(DumpAt(dumps, *second)["bonuses"]["canShow"][0]);

    // The five-times sale opens once three rolls wait; nobody takes it.
    std::vector<std::string> offers;
    bool shown = false;
    for (const json& dump : dumps)
    {
        if (dump["visible"]["ObjSell5XButton"] && !shown)
            offers.push_back(dump["texts"]["Sell5XButtonText"]);
        shown = dump["visible"]["ObjSell5XButton"];
    }
    ASSERT_GE(offers.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(offers.begin(), offers.begin() + 5),
              (std::vector<std::string>{"X2 SELL", "X3 SELL", "X4 SELL", "X5 SELL", "X5 SELL"}));
    EXPECT_GT(*FirstTime(dumps, [](const json& dump) { return dump["visible"]["ObjSell5XButton"].get<bool>(); }),
              merged["time"].get<double>());

    // The rate-us prompt: 300 s after the first reel, held while the special-rope offer is
    // open, then 2 s more.
    const auto rateUs = FirstTime(dumps, [](const json& dump) { return HasPopup(dump, "PopupRateUs"); });
    ASSERT_TRUE(rateUs);
    EXPECT_TRUE(HasPopup(DumpAt(dumps, 305.0), "PopupSpecialRope"));
    EXPECT_GE(*rateUs, 312.0);
    EXPECT_LE(*rateUs, 313.6);
    EXPECT_EQ(dumps.back()["prefs"]["PREF_RATE_US"], 1);

    const auto restart = game.Run("wait 400\ndump\n");
    ASSERT_EQ(restart.Dumps.size(), 1u);
    EXPECT_FALSE(HasPopup(restart.Dumps[0], "PopupRateUs"));
    EXPECT_EQ(restart.Err.find("Rate Us will asked"), std::string::npos) << "never asked again";
}

TEST(BonusScheduleTest, AFirstGameThatTravelsBeforeItsFirstMergeEndsTheTutorialAndTheSaleAndOffersGoOn)
{
    const GameProcess game;
    ASSERT_EQ(game.Run("quit\n").ExitCode, 0);
    game.StoreReal("PREF_MONEY", 1000.0);

    // Three reels and the money for their merge: the merge arrow. The player looks at map 1
    // (cheap here, its button there from the start) instead, buys a rope there, and comes
    // back to map 0 later.
    const std::vector<std::string> tuning = {"--remote", "MapUnlockPrice1=100", "--remote", "NewMapButtonShowLevel=0"};
    const auto run = game.Run(Timeline(146.0, {{4.0, "press BtnNewMap"},
                                              {4.1, "press OnClick_MapUnlock:1"},
                                              {4.2, "press OnClick_MapGo:1"},
                                              {5.0, "press add"},
                                              {96.0, "press OnClick_Close"},
                                              {145.0, "press BtnNewMap"},
                                              {145.1, "press OnClick_MapGo:0"}},
                                       "press add\npress add\npress add\n"),
                              tuning);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << "every press reached its button: " << run.Out;
    const std::vector<json>& dumps = run.Dumps;

    const json& guided = DumpAt(dumps, 3.5);
    ASSERT_EQ(guided["maps"]["current"], 0);
    ASSERT_TRUE(guided["tutorialActive"]);
    ASSERT_TRUE(guided["visible"]["ObjTutorialArrowMerge"]) << "the merge arrow, before the player leaves";

    const auto arrived = FirstTime(dumps, [](const json& dump) { return dump["maps"]["current"] == 1; });
    ASSERT_TRUE(arrived);
    // The moments on map 1 that show any of the tutorial still: none.
    json guidedOnMapOne = json::array();
    for (const json& dump : dumps)
    {
        const json& visible = dump["visible"];
        if (dump["maps"]["current"] == 1 && (dump["tutorialActive"] || visible["ObjTutorialArrowMerge"] ||
                                              visible["ObjTutorialArrowAddRope"] || !visible["ObjSellButton"]))
            guidedOnMapOne.push_back(dump["time"]);
    }
    EXPECT_EQ(guidedOnMapOne, json::array()) << "travel ends the tutorial, its arrows and its hidden sell button";
    EXPECT_TRUE(FirstTime(dumps, [](const json& dump) { return dump["visible"]["ObjSell5XButton"].get<bool>(); }, *arrived))
        << "the five-times sale is offered on map 1";
    EXPECT_TRUE(FirstTime(dumps, [](const json& dump) { return HasPopup(dump, "PopupAutoClick"); }, *arrived))
        << "the first bonus offer comes, as in any first game";

    const json& back = dumps.back();
    ASSERT_EQ(back["maps"]["current"], 0);
    EXPECT_FALSE(back["tutorialActive"]) << "back on map 0 the tutorial does not come back";
    EXPECT_FALSE(back["visible"]["ObjTutorialArrowMerge"]);
    EXPECT_FALSE(back["visible"]["ObjTutorialArrowAddRope"]);
    EXPECT_EQ(back["line"]["reels"], json::array({0, 0, 0})) << "map 0's ring as it was left";
}

TEST(BonusScheduleTest, ALaterGameUnlocksAtOnceAndAWatchedVideoRestartsThePause)
{
    const GameProcess game;
    ASSERT_EQ(game.Run("frames 3\npress add\nframes 2\n").ExitCode, 0);

    // The automatic-tapping offer comes 90 s in and is closed at 93 s; a double-money video
    // pressed 45.3 s later ends 50.3 s into the 60 s pause.
    constexpr double Close = 93.0;
    const auto run = game.Run(Timeline(Close + 115.0, {{Close, "press OnClick_Close"}, {Close + 45.3, "press OnClick_2X"}}));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<json>& dumps = run.Dumps;

    const json& start = dumps.at(0);
    EXPECT_EQ(start["firstGame"], false);
    EXPECT_EQ(start["bonuses"]["canShow"], json::array({true, true, true, true, true}));
    EXPECT_EQ(start["visible"]["UIBonusButtons"], json::array({true, true, true, true, true}))
        << "the reel-adding ones too, while the ring has room";
    const auto offered = FirstTime(dumps, [](const json& dump) { return HasPopup(dump, "PopupAutoClick"); });
    ASSERT_TRUE(offered);
    EXPECT_NEAR(*offered, 90.3, 0.3);

    EXPECT_TRUE(DumpAt(dumps, Close + 51.0)["bonuses"]["active"][0]) << "the video was watched";
    const auto next = FirstTime(dumps, [](const json& dump) { return HasPopup(dump, "Popup2xMoney"); });
    ASSERT_TRUE(next);
    EXPECT_GE(*next, Close + 110.9);
    EXPECT_LE(*next, Close + 111.8) << "not 60 s after the close";
}

TEST(BonusScheduleTest, WithNoPauseBetweenOffersEachFollowsTheClosedOneRoundAfterRound)
{
    const GameProcess game;
    // The first offer a second in; each closed as soon as its close button shows, and looked
    // at half a second after.
    std::string script = "frames 3\nwait 3\ndump\n";
    for (int close = 0; close < 9; ++close)
        script += "press OnClick_Close\nwait 0.5\ndump\nwait 2\n";
    const std::vector<std::string> rotation = {"PopupAutoClick", "Popup2xMoney", "Popup2xSpeed", "PopupSpecialRope"};
    for (const char* period : {"0", "-5"})
    {
        SCOPED_TRACE(std::string("PopupPeriod ") + period);
        const std::string dir = game.DataDir() + "/period" + period;
        ASSERT_EQ(game.Run("frames 3\npress add\nframes 2\n", {}, dir).ExitCode, 0);
        const std::vector<std::string> tuning = {"--remote", "PopUpTimeFirst=1", "--remote",
                                                 std::string("PopupPeriod=") + period};
        const auto run = game.Run(script, tuning, dir);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        std::vector<std::string> offers;
        for (const json& dump : run.Dumps)
        {
            const auto kinds = PopupKinds(dump);
            offers.push_back(kinds.size() == 1 ? kinds[0] : "open: " + dump["popups"].dump());
        }
        std::vector<std::string> expected;
        for (std::size_t offer = 0; offer < 10; ++offer)
            expected.push_back(rotation[offer % rotation.size()]);
        EXPECT_EQ(offers, expected) << "two rounds and more, the next one open half a second after each close";
    }
}

TEST(BonusScheduleTest, AGameClosedBeforeTheRatingPromptWaitsItsWholeTimeAgainAfterARestart)
{
    const GameProcess game;
    const std::vector<std::string> soon = {"--remote", "RateUsPopupAsTime=20"};
    const auto first = game.Run("frames 3\npress add\nwait 15\ndump\n", soon);
    ASSERT_EQ(first.Dumps.size(), 1u) << first.Err;
    EXPECT_EQ(first.Dumps[0]["prefs"]["PREF_RATE_US"], 0);

    // 1 s, the reel there at once, 20 s, 2 s settling: 23 s into the new run, not 5 s.
    const auto again = game.Run(Timeline(25.0, {}), soon);
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    const auto asked = FirstTime(again.Dumps, [](const json& dump) { return HasPopup(dump, "PopupRateUs"); });
    ASSERT_TRUE(asked);
    EXPECT_NEAR(*asked, 23.0, 0.6);
    EXPECT_EQ(again.Dumps.back()["prefs"]["PREF_RATE_US"], 1);
}
