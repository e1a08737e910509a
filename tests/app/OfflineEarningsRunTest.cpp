#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "support/GameProcess.h"

using nlohmann::json;

namespace
{
using D = GameConfigManager::Defaults;

// What one reel of the first level earns per second at idle on a fresh game, as the income
// label shows it.
double OneReelIdleIncome()
{
    const Utility::Formulas::GainTerms gain{
        {D::ExponentialMoneyPointGain, D::IncrementalMoneyPointGain, D::BaseMoneyPointGain},
        D::IncomeMultiplierMoneyPointGain};
    const int levels[] = {0};
    return Utility::Formulas::IncomePerSecond(D::DefaultRotatingSpeed * D::IdleRotatingSpeedMultiplier,
                                              Utility::Formulas::SumOfGains(gain, levels, 0));
}

std::vector<std::string> Away(long long seconds)
{
    return {"--away", std::to_string(seconds)};
}

int LastSeen(const json& dump)
{
    return dump["prefs"]["PREF_LAST_SEEN_TIME"].get<int>();
}

// What the welcome-back popup offers for `counted` seconds of one first-level reel.
double OneReelOffer(long long counted)
{
    return OneReelIdleIncome() * static_cast<double>(counted) * D::OfflineEarningsFactor;
}

// Makes `dir` the data directory of a later game of one first-level reel, last seen now.
void LaterGameOfOneReel(const GameProcess& game, const std::string& dir)
{
    ASSERT_EQ(game.Run("frames 3\n", {}, dir).ExitCode, 0);
    ASSERT_EQ(game.Run("frames 3\npress add\nframes 2\n", {}, dir).ExitCode, 0);
}

void ExpectNothingOffered(const json& dump, const std::string& what)
{
    EXPECT_EQ(dump["popups"], json::array()) << what;
    EXPECT_EQ(dump["offline"]["amount"], 0.0) << what;
}

void ExpectOffered(const json& dump, long long away, const std::string& what)
{
    EXPECT_EQ(dump["popups"], json::array({{{"kind", "PopupOfflineEarnings"}, {"exitButton", false}}})) << what;
    EXPECT_EQ(dump["offline"]["away"], away) << what;
    const long long counted = std::min<long long>(away, D::OfflineEarningsMaxSeconds);
    EXPECT_EQ(dump["offline"]["amount"].get<double>(), OneReelOffer(counted)) << what;
}

// A later game of one first-level reel, its absences offered so far taken by nobody.
class OfflineEarningsRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto first = game.Run("frames 3\ndump\n");
        ASSERT_EQ(first.Dumps.size(), 1u) << first.Err;
        EXPECT_EQ(first.Dumps[0]["popups"], json::array()) << "never on the first game";
        const auto empty = game.Run("frames 3\ndump\npress add\nframes 2\n", Away(3600));
        ASSERT_EQ(empty.Dumps.size(), 1u) << empty.Err;
        EXPECT_EQ(empty.Dumps[0]["popups"], json::array()) << "an empty ring earns nothing";
    }

    // Start-up with `away` seconds since last seen: the dump after start-up.
    json StartAway(long long away, const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> arguments = Away(away);
        arguments.insert(arguments.end(), more.begin(), more.end());
        const auto run = game.Run("frames 3\ndump\n", arguments);
        EXPECT_EQ(run.Dumps.size(), 1u) << run.Err;
        return run.Dumps.empty() ? json::object() : run.Dumps[0];
    }

    GameProcess game;
};
} // namespace

TEST_F(OfflineEarningsRunTest, AnAbsenceIsOfferedOnceAtHalfTheIdleIncomeOfItsTimeUpToFourHours)
{
    struct Case
    {
        long long away;
        // Seconds paid for; 0: nothing is offered.
        long long counted;
        std::vector<std::string> more;
    };
    const Case cases[] = {
        {-100, 0, {}},  // the clock went back
        {60, 0, {}},      {299, 0, {}},     {300, 300, {}},
        {3600, 3600, {}}, {14400, 14400, {}}, {30000, 14400, {}},
        {3600, 0, {"--remote", "OfflineEarningsEnabled=false"}},
        {10000, 7200, {"--remote", "OfflineEarningsMaxSeconds=7200", "--remote", "OfflineEarningsFactor=1"}},
    };
    int lastSeen = StartAway(0)["prefs"]["PREF_LAST_SEEN_TIME"];
    for (const Case& c : cases)
    {
        SCOPED_TRACE("away " + std::to_string(c.away) + (c.more.empty() ? "" : " " + c.more.back()));
        const json dump = StartAway(c.away, c.more);
        const double factor = c.more.size() == 4 ? 1.0 : D::OfflineEarningsFactor;
        const double expected = OneReelIdleIncome() * static_cast<double>(c.counted) * factor;
        if (c.counted == 0)
        {
            EXPECT_EQ(dump["popups"], json::array());
            EXPECT_EQ(dump["offline"]["amount"], 0.0);
        }
        else
        {
            EXPECT_EQ(dump["popups"], json::array({{{"kind", "PopupOfflineEarnings"}, {"exitButton", false}}}));
            EXPECT_EQ(dump["offline"]["away"], c.away);
            EXPECT_EQ(dump["offline"]["amount"].get<double>(), expected);
        }
        // Stored as soon as start-up has read it, so the same absence is not offered again; a
        // clock that went back leaves the stored time where it was.
        EXPECT_EQ(LastSeen(dump), lastSeen + std::max(c.away, 0LL));
        lastSeen = LastSeen(dump);
    }
    EXPECT_NEAR(OneReelIdleIncome() * 3600.0 * 0.5, 262.5, 0.01) << "the label's idle income";
}

TEST_F(OfflineEarningsRunTest, CollectPaysTheAmountAndAWatchedVideoPaysItTwice)
{
    const double amount = OneReelIdleIncome() * 3600.0 * D::OfflineEarningsFactor;
    const auto collect = game.Run("frames 3\ndump\npress OnClick_Collect\ndump\nframes 2\ndump\n", Away(3600));
    ASSERT_EQ(collect.Dumps.size(), 3u) << collect.Err;
    EXPECT_EQ(collect.Dumps[1]["money"].get<double>(), collect.Dumps[0]["money"].get<double>() + amount);
    EXPECT_EQ(collect.Dumps[2]["popups"], json::array()) << "collecting closes the popup";
    EXPECT_EQ(collect.Dumps[2]["offline"]["collected"], true);

    // The same moments of a game with each kind of video: the money tells what was paid, and
    // the analytics from the press on whether a video was shown (its ad-revenue pair).
    struct Case
    {
        const char* video;
        bool paid;
        std::vector<std::string> events;
    };
    const std::vector<std::string> shown = {"ad_impression", "custom_ad_impression"};
    const Case cases[] = {
        {"skipped", false, {"RW_Click_OfflineEarnings", shown[0], shown[1], "RW_Fail_OfflineEarnings"}},
        {"failed", false, {"RW_Click_OfflineEarnings", "RW_Fail_OfflineEarnings"}},
        {"none", false, {"RW_Click_OfflineEarnings"}},
        {"finished", true, {"RW_Click_OfflineEarnings", shown[0], shown[1], "watched_rewarded", "RW_OfflineEarnings"}},
    };
    double unpaidMoney = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.video);
        const std::size_t before = game.AnalyticsEvents(true).size();
        // The claim comes after the banner's own impression.
        const auto run =
            game.Run(std::string("frames 3\nads rewarded ").append(c.video).append("\nwait 4\ndump\npress OnClick_Claim\n"
                                                                                   "frames 1\ndump\nwait 7\ndump\n"),
                     Away(3600));
        ASSERT_EQ(run.Dumps.size(), 3u) << run.Err;
        const json& after = run.Dumps[2];
        EXPECT_EQ(after["offline"]["collected"], c.paid);
        EXPECT_EQ(after["popups"].size(), c.paid ? 0u : 1u) << "a video not watched leaves the popup open";
        const std::vector<std::string> events = game.AnalyticsEvents(true);
        const auto click = std::find(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(), c.events[0]);
        EXPECT_EQ(std::vector<std::string>(click, events.end()), c.events);
        const double earned = after["money"].get<double>() - run.Dumps[0]["money"].get<double>();
        if (c.paid)
            EXPECT_NEAR(earned - unpaidMoney, 2.0 * amount, 0.01);
        else
            unpaidMoney = earned;
        if (std::string(c.video) == "none")
        {
            EXPECT_EQ(run.Dumps[1]["effects"], json::array({"AD IS NOT READY!"}));
        }
    }
}

TEST(HeadlessCalendarTest, AHeadlessRunFasterThanRealTimeNeverStoresALastSeenTimeAheadOfTheClock)
{
    const GameProcess game;
    const auto clock = [] { return std::time(nullptr) - Utility::PrefUtility::LastSeenEpoch; };
    const std::int64_t start = clock();
    // Days of game time in a second, killed while it runs, and two minutes ended by the script.
    game.RunKilledAfter("wait 604800\n", {}, 1000);
    EXPECT_LE(LastSeen(game.Run("dump\n").Dumps.at(0)), clock());
    game.Run("wait 120\n");
    const int stored = LastSeen(game.Run("dump\n").Dumps.at(0));
    EXPECT_LE(stored, clock()) << "a real absence starting now is paid in full";
    EXPECT_GE(stored, start) << "and the time is still kept";
}

TEST_F(OfflineEarningsRunTest, TheWelcomeBackPopupHoldsTheOffersAndInterstitialsOffUntilItIsCollected)
{
    // The first offer falls due at 90 s and the first interstitial at 60 s; both wait.
    const auto run = game.Run("wait 100\ndump\npress OnClick_Collect\nframes 2\ndump\nwait 60\ndump\n", Away(3600));
    ASSERT_EQ(run.Dumps.size(), 3u) << run.Err;
    const json& held = run.Dumps[0];
    ASSERT_EQ(held["popups"].size(), 1u) << held["popups"];
    EXPECT_EQ(held["popups"][0]["kind"], "PopupOfflineEarnings");
    EXPECT_EQ(held["ads"]["interstitials"], 0);
    EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << "COLLECT is never covered";
    EXPECT_EQ(run.Dumps[1]["offline"]["collected"], true);

    // Collected, the schedule goes on: the offer that was due opens at once.
    ASSERT_EQ(run.Dumps[1]["popups"].size(), 1u) << run.Dumps[1]["popups"];
    EXPECT_EQ(run.Dumps[1]["popups"][0]["kind"], "PopupAutoClick");
    EXPECT_EQ(run.Dumps[2]["popups"][0]["kind"], "PopupAutoClick") << "the offer is not hidden by anything";
}

TEST_F(OfflineEarningsRunTest, AStoredTimeFarAheadOfTheClockIsTakenForAClockPutRightAndStoredAnew)
{
    const int before = LastSeen(StartAway(0));
    // The clock three days behind the stored time: it was wrong before, and is right now.
    const json putRight = StartAway(-3 * 24 * 3600);
    EXPECT_EQ(putRight["popups"], json::array());
    EXPECT_NEAR(LastSeen(putRight), before - 3 * 24 * 3600, 2) << "stored anew at the clock, this once moving back";
    // A day behind is still a clock set back: nothing paid, and the stored time kept.
    const int kept = LastSeen(putRight);
    const json setBack = StartAway(-24 * 3600);
    EXPECT_EQ(setBack["popups"], json::array());
    EXPECT_EQ(LastSeen(setBack), kept);

    const auto tooFar = game.Run("frames 1\n", Away(11LL * 365 * 24 * 3600));
    EXPECT_NE(tooFar.ExitCode, 0);
    EXPECT_NE(tooFar.Err.find("--away"), std::string::npos) << tooFar.Err;
}

TEST_F(OfflineEarningsRunTest, TimeInTheBackgroundIsPaidOnReturnAsAnAbsenceAndNeverTwice)
{
    struct Case
    {
        const char* script;
        // Seconds offered on the return; 0: nothing.
        long long away;
    };
    const Case cases[] = {
        {"background 240", 0},    // under the five minutes
        {"background 3600", 3600},
        {"background -3600", 0},  // a clock moved back
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        StartAway(0);
        // On the clock of the time stored last: the clock behind it would pay nothing.
        const auto run = game.Run(std::string("frames 3\n") + c.script + "\nframes 2\ndump\n", Away(0));
        ASSERT_EQ(run.Dumps.size(), 1u) << run.Err;
        const json& dump = run.Dumps[0];
        if (c.away == 0)
        {
            EXPECT_EQ(dump["popups"], json::array());
            continue;
        }
        EXPECT_EQ(dump["popups"], json::array({{{"kind", "PopupOfflineEarnings"}, {"exitButton", false}}}));
        EXPECT_EQ(dump["offline"]["away"], c.away);
        EXPECT_EQ(dump["offline"]["amount"].get<double>(), OneReelIdleIncome() * 3600.0 * D::OfflineEarningsFactor);
        EXPECT_EQ(StartAway(0)["popups"], json::array()) << "the next start-up does not offer it again";
    }
}

TEST_F(OfflineEarningsRunTest, SettingTheClockBackAndForwardAgainPaysNothingExtraAndTheNextHourAwayIsPaidInFull)
{
    constexpr long long Hour = 3600;
    constexpr long long Day = 24 * Hour;
    constexpr long long Week = 7 * Day;
    struct Cycle
    {
        const char* name;
        // The clock's moves (at most a week each), back and then forward to the true time
        // again.
        std::vector<long long> moves;
    };
    const Cycle cycles[] = {
        {"an hour", {-Hour, Hour}},
        {"a day", {-Day, Day}},
        {"a week", {-Week, Week}},
        // Twice past the put-right limit: the second time must not forget the first.
        {"a week twice", {-Week, -Week, Week, Week}},
    };
    enum class ePath
    {
        // Every move while the game is in the background.
        BACKGROUND,
        // Every move back before a start; forward again is the true clock at the next start.
        RESTART,
        // The first move before a start, the others in the background.
        MIXED,
    };
    const std::pair<ePath, const char*> paths[] = {
        {ePath::BACKGROUND, "background"}, {ePath::RESTART, "restart"}, {ePath::MIXED, "restart, then background"}};
    const auto background = [](long long seconds) {
        return "background " + std::to_string(seconds) + "\nframes 2\ndump\n";
    };
    const std::string hourAway = background(Hour);

    for (const Cycle& cycle : cycles)
    {
        for (const auto& [path, pathName] : paths)
        {
            const std::string what = std::string(cycle.name) + " back and forward, " + pathName;
            SCOPED_TRACE(what);
            const std::string dir = game.DataDir() + "/" + std::to_string(&cycle - cycles) + "-" +
                                    std::to_string(static_cast<int>(path));
            LaterGameOfOneReel(game, dir);
            // The dumps after every move, then after a true hour away.
            std::vector<json> dumps;
            const auto run = [&](const std::string& script, const std::vector<std::string>& arguments) {
                const auto result = game.Run("frames 3\n" + script, arguments, dir);
                EXPECT_EQ(result.ExitCode, 0) << result.Err;
                dumps.insert(dumps.end(), result.Dumps.begin(), result.Dumps.end());
            };
            if (path == ePath::BACKGROUND)
            {
                std::string script;
                for (const long long move : cycle.moves)
                    script += background(move);
                run(script + hourAway, {});
            }
            else if (path == ePath::RESTART)
            {
                for (const long long move : cycle.moves)
                {
                    if (move < 0)
                        run("dump\n", Away(move));
                }
                run("dump\n", {});
                run("dump\n", Away(Hour));
            }
            else
            {
                std::string script = "dump\n";
                for (std::size_t move = 1; move < cycle.moves.size(); ++move)
                    script += background(cycle.moves[move]);
                run(script + hourAway, Away(cycle.moves[0]));
            }
            ASSERT_GE(dumps.size(), 3u);
            for (std::size_t move = 0; move + 1 < dumps.size(); ++move)
                ExpectNothingOffered(dumps[move], "nothing is paid after move " + std::to_string(move + 1));
            ExpectOffered(dumps.back(), Hour, "then an hour away is paid, exactly an hour");
        }
    }
}

TEST_F(OfflineEarningsRunTest, AClockOnceDecadesAheadIsPutRightAndTheNextAbsenceIsPaid)
{
    const auto clock = [] { return std::time(nullptr) - Utility::PrefUtility::LastSeenEpoch; };
    constexpr int Decades = 40 * 365 * 24 * 3600;
    const int ahead = LastSeen(StartAway(0)) + Decades;
    game.StoreInt("PREF_LAST_SEEN_TIME", ahead);
    const std::int64_t before = clock();
    const auto putRight = game.Run("frames 3\ndump\n");
    ASSERT_EQ(putRight.Dumps.size(), 1u) << putRight.Err;
    ExpectNothingOffered(putRight.Dumps[0], "nothing is paid the time the clock is put right");
    EXPECT_GE(LastSeen(putRight.Dumps[0]), before) << "the clock is stored anew";
    EXPECT_LE(LastSeen(putRight.Dumps[0]), clock()) << "the clock is stored anew";
    EXPECT_EQ(putRight.Dumps[0]["prefs"]["PREF_LAST_SEEN_BEFORE_PUT_RIGHT"], ahead)
        << "and the time it was put right from is kept";

    ExpectOffered(StartAway(3600), 3600, "an hour away is paid from then on");
    ExpectOffered(StartAway(600), 600, "and so is every absence after it");
}

TEST_F(OfflineEarningsRunTest, ATimedBonusRunningWhenTheGameLeavesAddsNothingToTheTimeAway)
{
    for (const char* bonus : {"OnClick_SpecialRope", "OnClick_2X", "OnClick_SpeedUp"})
    {
        SCOPED_TRACE(bonus);
        StartAway(0);
        // Its video watched, the bonus runs its 30 s when the game leaves.
        const std::string script =
            std::string("wait 3\npress ") + bonus + "\nwait 7\ndump\nbackground 3600\nframes 2\ndump\n";
        const auto run = game.Run(script, Away(0));
        ASSERT_EQ(run.Dumps.size(), 2u) << run.Err;
        EXPECT_NE(run.Dumps[0]["bonuses"]["active"], json::array({false, false, false, false, false}))
            << "the bonus runs";
        ExpectOffered(run.Dumps[1], 3600, "the saved reel's hour");
        EXPECT_EQ(StartAway(3600)["offline"]["amount"], run.Dumps[1]["offline"]["amount"])
            << "exactly as a start-up pays it";
    }
}

TEST_F(OfflineEarningsRunTest, AnAbsenceWhileTheWelcomeBackOfferIsOpenAddsToItUpToTheMaximum)
{
    struct Case
    {
        const char* name;
        // Between the start-up's offer of 300 s and the next absence.
        const char* before;
        long long more;
        // After it: what pays the offer, and how many times its amount (0: nothing).
        const char* pay;
        double times;
    };
    const char* const leaveDuringTheVideo = "press OnClick_Claim\nwait 1\n";
    const Case cases[] = {
        {"collected", "", 600, "press OnClick_Collect\nframes 1\n", 1.0},
        {"collected, over the maximum", "", 14400, "press OnClick_Collect\nframes 1\n", 1.0},
        // The player leaves while the video plays; it ends after the return. Skipped, it
        // shows what the line itself earns meanwhile.
        {"a video skipped", leaveDuringTheVideo, 14400, "wait 6\n", 0.0},
        {"doubled by a video", leaveDuringTheVideo, 14400, "wait 6\n", 2.0},
    };
    double lineEarned = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartAway(0);
        const auto run = game.Run(std::string(c.times == 0.0 ? "ads rewarded skipped\n" : "")
                                      .append("wait 3\n")
                                      .append(c.before)
                                      .append("dump\nbackground ")
                                      .append(std::to_string(c.more))
                                      .append("\nframes 2\ndump\n")
                                      .append(c.pay)
                                      .append("dump\n"),
                                  Away(300));
        ASSERT_EQ(run.Dumps.size(), 3u) << run.Err;
        ExpectOffered(run.Dumps[0], 300, "the start-up's offer");
        ExpectOffered(run.Dumps[1], 300 + c.more, "the same popup, now for both absences");
        const json& after = run.Dumps[2];
        EXPECT_EQ(after["offline"]["collected"], c.times > 0.0);
        EXPECT_EQ(after["popups"].size(), c.times > 0.0 ? 0u : 1u);
        const double amount = run.Dumps[1]["offline"]["amount"].get<double>();
        const double before = run.Dumps[1]["money"].get<double>();
        const double earned = after["money"].get<double>() - before;
        if (c.times == 0.0)
            lineEarned = earned;
        else if (c.times == 1.0)
            EXPECT_EQ(after["money"].get<double>(), before + amount) << "collecting pays the grown amount";
        else
            EXPECT_NEAR(earned - lineEarned, c.times * amount, 0.01) << "the video pays twice the grown amount";
    }
}

TEST_F(OfflineEarningsRunTest, AReturnFromTheBackgroundOpensTheWelcomeBackPopupAloneAndTheNextOfferWaitsForIt)
{
    struct Case
    {
        const char* name;
        bool firstGame;
        // From the start to the trip to the background.
        const char* before;
        // The offer the schedule opens next, once the welcome-back popup is collected.
        const char* next;
    };
    const Case cases[] = {
        // The first reel at 2 s, its first offer due 90 s later.
        {"in a first game, before the first offer", true, "wait 2\npress add\nwait 60\n", "PopupAutoClick"},
        // The first offer is closed at 93 s; the next is due 60 s later.
        {"in a later game, between two offers", false, "wait 93\npress OnClick_Close\nwait 30\n", "Popup2xMoney"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string dir = game.DataDir() + "/" + std::to_string(&c - cases);
        if (!c.firstGame)
            LaterGameOfOneReel(game, dir);
        const std::string after =
            "background 3600\nframes 2\ndump\nwait 70\ndump\npress OnClick_Collect\nframes 2\ndump\n";
        const auto run = game.Run(c.before + after, {}, dir);
        ASSERT_EQ(run.Dumps.size(), 3u) << run.Err;
        EXPECT_EQ(run.Dumps[0]["firstGame"], c.firstGame);
        ExpectOffered(run.Dumps[0], 3600, "the time in the background is paid in every game");
        ExpectOffered(run.Dumps[1], 3600, "the offer due meanwhile waits");
        EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << "COLLECT is never covered";
        EXPECT_EQ(run.Dumps[2]["offline"]["collected"], true);
        EXPECT_EQ(run.Dumps[2]["money"].get<double>(), run.Dumps[1]["money"].get<double>() + OneReelOffer(3600));
        EXPECT_EQ(run.Dumps[2]["popups"], json::array({{{"kind", c.next}, {"exitButton", false}}}))
            << "collected, the offer that was due opens at once";
    }

    // An offer open when the game leaves stays under the welcome-back popup, which is the
    // newest and so takes the presses; collected, the offer is there as it was.
    LaterGameOfOneReel(game, game.DataDir() + "/open");
    const auto open = game.Run("wait 93\nbackground 3600\nframes 2\ndump\npress OnClick_Collect\nframes 2\ndump\n", {},
                               game.DataDir() + "/open");
    ASSERT_EQ(open.Dumps.size(), 2u) << open.Err;
    EXPECT_EQ(open.Dumps[0]["popups"], json::array({{{"kind", "PopupAutoClick"}, {"exitButton", true}},
                                                    {{"kind", "PopupOfflineEarnings"}, {"exitButton", false}}}));
    EXPECT_EQ(open.Dumps[1]["offline"]["collected"], true);
    EXPECT_EQ(open.Dumps[1]["popups"], json::array({{{"kind", "PopupAutoClick"}, {"exitButton", true}}}));
}
