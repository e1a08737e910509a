#include <signal.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "economy/PrefUtility.h"
#include "support/GameProcess.h"

namespace
{
// The calendar's seconds as the game stores its last-seen time.
int Now()
{
    return static_cast<int>(std::time(nullptr) - Utility::PrefUtility::LastSeenEpoch);
}

struct Case
{
    int Signal;
    bool Window;
    // After the dump, the game waits for the script's next line; else it runs a week of frames.
    bool WaitingForALine;
};

// A game buys a rope, dumps, and then either waits for the script's next line or runs a week
// of frames; the signal comes once the calendar has moved past the last-seen time stored so
// far. The game then quits as the window's close quits it: exit code 0, the last-seen time
// stored anew, the last analytics batch (the rope's) written, the preferences checkpointed.
void ExpectQuits(const Case& c)
{
    const char* name = ::sigabbrev_np(c.Signal);
    SCOPED_TRACE(std::string("SIG") + name + (c.Window ? " in the window" : " headless") +
                 (c.WaitingForALine ? ", waiting for a line" : ", running frames"));
    GameProcess game;
    game.Headless = !c.Window;
    if (c.Window)
        game.Launcher = {"env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
    // Headless, the calendar runs on the virtual clock from the launch, never ahead of the
    // system's: twenty seconds of game time put it ahead, and so the system's is what a quit
    // stores. The rope's analytics are written two seconds of game time after it, or at quit.
    const std::string script = std::string(c.Window ? "frames 3\n" : "wait 20\n") + "press add\nframes 2\ndump\n" +
                               (c.WaitingForALine ? "" : "wait 604800\n");
    int storedBefore = 0;
    const auto run = game.RunSignalled(script, [&](pid_t pid) {
        storedBefore = Now();
        while (Now() <= storedBefore)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(pid, c.Signal);
    });
    ASSERT_EQ(run.Dumps.size(), 1u) << run.Err;
    EXPECT_EQ(run.Dumps[0]["line"]["reels"], nlohmann::json::array({0})) << "the rope was bought";
    EXPECT_LE(run.Dumps[0]["prefs"]["PREF_LAST_SEEN_TIME"].get<int>(), storedBefore) << "stored before the signal";
    EXPECT_EQ(run.ExitCode, 0) << "a quit, not a death by the signal: " << run.Err;
    EXPECT_NE(run.Err.find(std::string("Quit on SIG") + name), std::string::npos) << run.Err;
    // Before the database is read here: a reader makes a log file of its own.
    EXPECT_FALSE(std::filesystem::exists(game.DataDir() + "/prefs.db-wal"))
        << "the preferences were checkpointed and closed";
    EXPECT_GT(game.StoredInt("PREF_LAST_SEEN_TIME").value_or(-1), storedBefore)
        << "the quit stored the last-seen time";
    const auto events = game.AnalyticsEvents();
    if (c.WaitingForALine)
        EXPECT_EQ(events, std::vector<std::string>{"Bt_AddRope"}) << "the last batch, the rope's, was written";
    else
        EXPECT_NE(std::ranges::find(events, "Bt_AddRope"), events.end()) << "the rope's batch was written";
    EXPECT_EQ(game.Run("frames 3\ndump\n").Dumps.at(0)["line"]["reels"], nlohmann::json::array({0}))
        << "the next game has the rope";
}
} // namespace

TEST(QuitSignalRunTest, ASignalToAHeadlessGameIsAQuitWhetherItWaitsForItsScriptOrRunsFrames)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        ExpectQuits({signal, false, true});
        ExpectQuits({signal, false, false});
    }
}

TEST(QuitSignalRunTest, ASignalToTheWindowIsAQuitAsItsCloseIs)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        ExpectQuits({signal, true, true});
        ExpectQuits({signal, true, false});
    }
}

TEST(QuitSignalRunTest, ASecondSignalWhileTheGameQuitsEndsItAtOnceWith128AndItsNumber)
{
    const GameProcess game;
    // Stopped, the game takes both signals at once when it goes on: the first asks it to quit,
    // and the second finds it quitting. Which of the two comes first is the system's choice.
    const auto run = game.RunSignalled("press add\nframes 2\ndump\n", [](pid_t pid) {
        ::kill(pid, SIGSTOP);
        ::kill(pid, SIGTERM);
        ::kill(pid, SIGINT);
        ::kill(pid, SIGCONT);
    });
    EXPECT_TRUE(run.ExitCode == 128 + SIGTERM || run.ExitCode == 128 + SIGINT)
        << "an exit of its own, with 128 and the second signal's number, not " << run.ExitCode << ": " << run.Err;
    EXPECT_EQ(run.Err.find("Quit on"), std::string::npos) << "nothing after the second signal";
}
