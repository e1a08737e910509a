/*
 * Checks how WindowDriver spaces its frames, when it reports a first frame and how Space becomes a
 * tap. The tests open a real Game inside the test process and hand the driver a fake display and a
 * fake clock's functions. The driver sleeps by moving that clock, the display moves the same clock
 * while it presents, and the start of each present is noted. The pacing tests then count those
 * notes per fake second, so the machine's real speed does not enter into the counts.
 */
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FrameStats.h"
#include "app/Game.h"
#include "app/IDisplay.h"
#include "app/WindowDriver.h"
#include "economy/PrefUtility.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"
#include "ui/FactoryPopup.h"
#include "engine/platform/LogCapture.h"
#include "support/GameProcess.h"

// The window driver's pacing, on a fake display and a fake clock: the clock moves only while
// the display presents and while the driver sleeps, so every run counts the same frames.
namespace
{
struct FakeClock
{
    // Seconds since the start of the run, written both by the driver's sleeps and by the display's
    // presents.
    double Now = 0.0;

    // Both functions hold this object's address, so the clock must stay in place and outlive the
    // driver that is given them.
    WindowDriver::Timing Timing()
    {
        // A negative sleep counts as none, so that time cannot run backwards when a frame is
        // already late: -0.002 leaves Now as it was.
        return {[this] { return Now; }, [this](double seconds) { Now += std::max(seconds, 0.0); }};
    }
};

// A display whose present takes `presentSeconds` of the fake clock (0: it returns at once,
// whatever it claims), and that notes when each present began.
class FakeDisplay : public IDisplay
{
public:
    FakeDisplay(FakeClock& clock, bool vsync, double refreshRate, double presentSeconds)
        : clock(clock), vsync(vsync), refreshRate(refreshRate), presentSeconds(presentSeconds)
    {
    }

    std::vector<WindowEvent> PollEvents() override { return {}; }
    glm::vec2 FramebufferToCanvas(glm::vec2 pixel) const override { return pixel; }
    void Draw(Game&) override {}
    void Present() override
    {
        // Noted before the clock moves, so a present of 1/60 s begun at 0 is counted at 0 and not
        // at 0.0167.
        Presents.push_back(clock.Now);
        clock.Now += presentSeconds;
    }
    bool HasVsync() const override { return vsync; }
    double RefreshRate() const override { return refreshRate; }
    bool Screenshot(Game&, const std::string&) override { return false; }
    void ToggleOverlay() override {}

    std::vector<double> Presents;

private:
    FakeClock& clock;
    bool vsync;
    double refreshRate;
    double presentSeconds;
};
} // namespace

TEST(WindowDriverTest, FramesFollowARefreshThatPresentingWaitsForAndAreCappedAtSixtyASecondOtherwise)
{
    struct Case
    {
        const char* display;
        bool vsync;
        double refreshRate;
        double presentSeconds;
        int framesPerSecond;
        bool saysCapped;
    };
    // The last display is held to 60 like the first two but expects no log line: it never claimed
    // vsync, so no claim was found untrue. The 144 Hz pair differs only in the present's time,
    // which shows that the wait itself, and not the reported rate, decides the pace.
    const Case cases[] = {
        {"claims vsync, reports no refresh rate, presents at once (SDL's offscreen driver)", true, 0.0, 0.0,
         60, true},
        {"claims vsync at 144 Hz, presents at once", true, 144.0, 0.0, 60, true},
        {"waits for its 60 Hz refresh", true, 60.0, 1.0 / 60.0, 60, false},
        {"waits for its 144 Hz refresh", true, 144.0, 1.0 / 144.0, 144, false},
        {"has no vsync, presents at once", false, 144.0, 0.0, 60, false},
    };
    const GameProcess directory;
    std::string problem;
    const auto started = directory.OpenHere(false, problem);
    ASSERT_NE(started, nullptr) << problem;
    Game& game = *started;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.display);
        // Made anew for each case and before the driver, so the count below holds no lines of an
        // earlier display.
        LogCapture log;
        FakeClock clock;
        FakeDisplay display(clock, c.vsync, c.refreshRate, c.presentSeconds);
        // A new driver for each case learns its display from nothing, although the game is shared.
        // Two seconds at 144 Hz take 288 frames, far below the limit of 1000.
        WindowDriver driver(game, display, nullptr, clock.Timing());
        // Two fake seconds; a runaway driver stops at the frame limit instead of hanging.
        for (int frame = 0; frame < 1000 && clock.Now < 2.0; ++frame)
            driver.RunFrame();

        const auto second = std::count_if(display.Presents.begin(), display.Presents.end(),
                                          [](double at) { return at >= 1.0 && at < 2.0; });
        // One frame of slack covers a present that rounding moves across the edge of the second.
        EXPECT_NEAR(second, c.framesPerSecond, 1)
            << "frames in the second fake second, once the pacing has settled";
        const std::vector<std::string> lines = log.Texts();
        const auto capped = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("frames are capped at 60 a second") != std::string::npos;
        });
        EXPECT_EQ(capped, c.saysCapped ? 1 : 0)
            << "one log line when a vsync claim is found untrue, none otherwise";
    }
}

TEST(WindowDriverTest, ADisplayThatClaimsVsyncAndReturnsAtOnceIsPacedFromTheFirstSecondWhateverTheFramesWork)
{
    // The frame's work (events, the engine's frame, drawing) stands in the present's time:
    // the display itself returns at once. Work under a refresh, near half of one and past
    // half of one: the last two ran free when an early frame was one under half a refresh.
    const double works[] = {0.002, 0.009, 0.012};
    // At 60 Hz a refresh lasts about 16.7 ms and half of one about 8.3 ms, so the works of 2, 9
    // and 12 ms lie on both sides of the half.
    const GameProcess directory;
    std::string problem;
    const auto started = directory.OpenHere(false, problem);
    ASSERT_NE(started, nullptr) << problem;
    for (const double work : works)
    {
        for (const double reported : {60.0, 0.0})
        {
            SCOPED_TRACE("work " + std::to_string(work) + " s, refresh reported " + std::to_string(reported));
            const LogCapture log;
            FakeClock clock;
            FakeDisplay display(clock, true, reported, work);
            WindowDriver driver(*started, display, nullptr, clock.Timing());
            // A driver that did not pace would still get through the three seconds here: with 2 ms
            // of work that takes 1500 frames, under the limit of 2000. It would fail on about 500
            // frames a second, not on a run cut short.
            for (int frame = 0; frame < 2000 && clock.Now < 3.0; ++frame)
                driver.RunFrame();
            // The first second is counted as well, unlike in the test above, so a driver that
            // settles only after a burst of free frames fails.
            for (int second = 0; second < 3; ++second)
            {
                const auto frames = std::count_if(display.Presents.begin(), display.Presents.end(), [&](double at) {
                    return at >= second && at < second + 1;
                });
                EXPECT_NEAR(frames, 60, 2) << "frames in fake second " << second;
            }
        }
    }
}

TEST(WindowDriverTest, TheFrameStatsLineSaysHowLongAfterTheLaunchTheFirstFrameWasPresented)
{
    const GameProcess directory;
    std::string problem;
    const auto started = directory.OpenHere(false, problem);
    ASSERT_NE(started, nullptr) << problem;
    FrameStats stats;
    // Asked before the driver exists, while the stats have seen no frame at all.
    EXPECT_EQ(stats.Line().find("first="), std::string::npos) << "no frame presented, no time to it (headless)";
    FakeClock clock;
    FakeDisplay display(clock, false, 60.0, 0.0);
    WindowDriver driver(*started, display, &stats, clock.Timing());
    driver.RunFrame();
    driver.RunFrame();
    // Only the count of two frames and the form of the line are fixed; the times may be any whole
    // numbers.
    const std::regex line(R"(^FRAMES n=2 p50=\d+us p99=\d+us max=\d+us first=\d+ms$)");
    EXPECT_TRUE(std::regex_match(stats.Line(), line)) << stats.Line();
}

TEST(WindowDriverTest, SpaceIsATapOnThePlayAreaThatWhateverCoversItTakesAsItTakesATap)
{
    enum class eCover
    {
        NOTHING,
        POPUP,
        KNITTING,
    };
    struct Case
    {
        const char* what;
        bool space;
        eCover cover;
        bool speedsUp;
    };
    const Case cases[] = {
        {"a tap on the line", false, eCover::NOTHING, true},
        {"Space on the line", true, eCover::NOTHING, true},
        {"a tap on a popup", false, eCover::POPUP, false},
        {"Space on a popup", true, eCover::POPUP, false},
        {"a tap in the knitting view", false, eCover::KNITTING, false},
        {"Space in the knitting view", true, eCover::KNITTING, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case opens its own game, so that a popup or the knitting view left open by one case
        // cannot cover the next.
        const GameProcess directory;
        std::string problem;
        const auto started = directory.OpenHere(false, problem);
        ASSERT_NE(started, nullptr) << problem;
        Game& game = *started;
        Utility::PrefUtility::SetIsTutorialDone(true);
        FakeClock clock;
        FakeDisplay display(clock, false, 60.0, 0.0);
        WindowDriver driver(game, display, nullptr, clock.Timing());
        driver.RunFrames(3);
        if (c.cover == eCover::POPUP)
            FactoryPopup::Instance->OfflineEarningsPopup(3600, 14400, 10.0);
        else if (c.cover == eCover::KNITTING)
            LevelSystem::MainLevelManager::Instance->ToKnittingSystem();
        // The cover gets two frames to settle before the speed is read, which keeps any change in
        // those frames out of the rise.
        driver.RunFrames(2);

        const RopeSystemController& line = *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem;
        const float before = line.RotateSpeedMultiplier();
        if (c.space)
            ASSERT_TRUE(driver.PressKey("Space"));
        else
            driver.Tap(1);
        // The key's tap needs frames to reach the game, while Tap must show its effect without
        // one. The bounds leave room for the drift during those two frames: a rise of 0.25 may
        // shrink a little and still pass 0.2.
        driver.RunFrames(c.space ? 2 : 0);
        const float rise = line.RotateSpeedMultiplier() - before;
        if (c.speedsUp)
            EXPECT_GT(rise, 0.2f) << "a tap adds 0.25 to the speed";
        else
            EXPECT_LT(rise, 0.05f) << "only the drift toward the idle speed";
    }
}
