#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "support/LineWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/UIOfflineEarnings.h"
#include "upgrades/OfflineEarnings.h"

using Utility::PrefUtility;

namespace
{
// The device's calendar for a line world: it runs with the frames' real time from `start`
// (seconds since the Unix epoch), and a trip to the background moves it on with no frame.
class FrameCalendar
{
public:
    FrameCalendar(LineWorld& line, std::int64_t start)
        : line(line), origin(line.world.engine.GetClock().RealtimeSinceStartup()), start(start), scope(Backends())
    {
    }

    // The game goes to the background, runs `frames` there (a desktop window that only lost
    // the focus runs on), the calendar jumps `seconds` on with no frame (a phone), and it
    // comes back.
    void Background(std::int64_t seconds, int frames = 0)
    {
        line.world.GetScene().BroadcastApplicationPause(true);
        line.Step(frames);
        Move(seconds);
        line.world.GetScene().BroadcastApplicationPause(false);
    }
    // The device's clock is set `seconds` on (negative: back).
    void Move(std::int64_t seconds) { moved += seconds; }

    std::int64_t Start() const { return start; }

private:
    Services::Backends Backends()
    {
        Services::Backends backends;
        backends.Prefs = &line.world.prefs;
        backends.Files = &line.world.files;
        backends.WallClock = [this] {
            const double played = line.world.engine.GetClock().RealtimeSinceStartup() - origin;
            return start + moved + static_cast<std::int64_t>(played);
        };
        return backends;
    }

    LineWorld& line;
    double origin;
    std::int64_t start;
    std::int64_t moved = 0;
    Services::Scope scope;
};

// The welcome-back popup, when it is the last popup.
const UIOfflineEarnings* WelcomeBack()
{
    const GameObject* last = FactoryPopup::Instance->LastPopup.Get();
    return last != nullptr ? last->GetComponent<UIOfflineEarnings>() : nullptr;
}

double SavedReelsOffer(LineWorld& line, std::int64_t counted)
{
    return line.Line().SavedIdleIncomePerSecond() * static_cast<double>(counted) *
           GameConfigManager::Instance->OfflineEarningsFactor;
}
} // namespace

TEST(OfflineEarningsTest, ThePlayedTimeIsStoredAsItGoesSoThatACrashLosesAtMostOnePeriodOfIt)
{
    LineWorld line;
    // From here on the calendar runs with the frames, from an hour ahead of the clock.
    const FrameCalendar calendar(line, Services::SystemWallSeconds() + 3600);
    const auto storedPlay = [&calendar] {
        return PrefUtility::LastSeenEpoch + PrefUtility::GetLastSeenTime() - calendar.Start();
    };

    const int period = static_cast<int>(OfflineEarnings::LastSeenPeriod * 60.0f);
    line.Step(period - 60);
    EXPECT_LT(storedPlay(), 0) << "not stored every frame";
    line.Step(2 * period);
    EXPECT_GE(storedPlay(), 2 * OfflineEarnings::LastSeenPeriod - 2.0f);
}

TEST(OfflineEarningsTest, OnlyTheTimeInTheBackgroundWithNoFrameIsPaidAndTheStoredTimeMovesOnAtOnce)
{
    struct Case
    {
        const char* name;
        // How far the clock is set back before the game leaves; the frames run while it is
        // in the background, and how far the calendar jumps with none.
        std::int64_t setBack;
        int frames;
        std::int64_t jump;
        // Seconds offered on the return.
        std::int64_t away;
    };
    const Case cases[] = {
        // The frames ran and earned; the calendar ran with them.
        {"a desktop window that lost the focus for 10 minutes", 0, 10 * 60 * 60, 0, 0},
        {"a phone that switched apps for 10 minutes", 0, 0, 10 * 60, 10 * 60},
        // The stored time stood still while the frames ran, the clock being behind it.
        {"a desktop window that lost the focus, the clock set back 4 h and forward again meanwhile", -4 * 3600,
         10 * 60 * 60, 4 * 3600, 0},
        {"a phone that switched apps, the clock set back 4 h and forward again meanwhile", -4 * 3600, 0,
         4 * 3600 + 10 * 60, 10 * 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A first game: its returns from the background are paid too.
        LineWorld line;
        line.AddReels({0, 1});
        FrameCalendar calendar(line, Services::SystemWallSeconds());
        line.Step(60);

        calendar.Move(c.setBack);
        calendar.Background(c.jump, c.frames);

        EXPECT_EQ(PrefUtility::GetLastSeenTime(), OfflineEarnings::NowSeconds())
            << "stored at the return, before any frame";
        const OfflineEarnings& earnings = *OfflineEarnings::Instance;
        EXPECT_EQ(earnings.Away, c.away);
        EXPECT_EQ(earnings.Amount, SavedReelsOffer(line, c.away)) << "exactly the time no frame ran";
        EXPECT_EQ(WelcomeBack() != nullptr, c.away > 0);
    }
}

TEST(OfflineEarningsTest, TheWelcomeBackPopupShowsItsAmountRoundedDownAndGrowsWithALaterAbsence)
{
    LineWorld line;
    line.AddReels({0});
    FrameCalendar calendar(line, Services::SystemWallSeconds());
    line.Step(60);

    calendar.Background(300);
    const UIOfflineEarnings* popup = WelcomeBack();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(OfflineEarnings::Instance->Amount, SavedReelsOffer(line, 300));
    EXPECT_NEAR(OfflineEarnings::Instance->Amount, 21.875, 0.001);
    EXPECT_EQ(popup->TxtAmount->Value, "$21")
        << "rounded down, as the header shows money: it never reads more than it pays";
    EXPECT_EQ(popup->TxtAway->Value, "AWAY 5 min");

    line.Step(60);
    calendar.Background(4 * 3600);
    EXPECT_EQ(WelcomeBack(), popup) << "the same popup";
    EXPECT_EQ(OfflineEarnings::Instance->Away, 4 * 3600 + 300);
    EXPECT_EQ(OfflineEarnings::Instance->Amount, SavedReelsOffer(line, 4 * 3600)) << "up to the maximum";
    EXPECT_EQ(popup->TxtAway->Value, "AWAY 4 h 5 min (MAX 4 h)");
    EXPECT_EQ(popup->TxtAmount->Value, "$1.05k");

    const GameObject& thousands = FactoryPopup::Instance->OfflineEarningsPopup(3600, 4 * 3600, 5355.0);
    EXPECT_EQ(thousands.GetComponent<UIOfflineEarnings>()->TxtAmount->Value, "$5.35k") << "not $5.36k";
}
