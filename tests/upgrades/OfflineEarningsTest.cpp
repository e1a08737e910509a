/*
 * Checks that the last-seen time is stored periodically during play, by replacing the wall clock
 * with one that follows the frames and comparing the stored time with its start.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "economy/PrefUtility.h"
#include "engine/platform/Services.h"
#include "support/LineWorld.h"
#include "upgrades/OfflineEarnings.h"

using Utility::PrefUtility;

TEST(OfflineEarningsTest, ThePlayedTimeIsStoredAsItGoesSoThatACrashLosesAtMostOnePeriodOfIt)
{
    LineWorld line;
    // From here on the calendar runs with the frames, from an hour ahead of the clock.
    const std::int64_t start = Services::SystemWallSeconds() + 3600;
    Services::Backends backends;
    backends.Prefs = &line.world.prefs;
    backends.Files = &line.world.files;
    backends.WallClock = [&line, origin = line.world.engine.GetClock().RealtimeSinceStartup(), start] {
        return start + static_cast<std::int64_t>(line.world.engine.GetClock().RealtimeSinceStartup() - origin);
    };
    const Services::Scope calendar(backends);
    // Seconds of play stored so far; negative while the stored time is still the one from before
    // the clock jumped an hour ahead.
    const auto storedPlay = [start] { return PrefUtility::LastSeenEpoch + PrefUtility::GetLastSeenTime() - start; };

    const int period = static_cast<int>(OfflineEarnings::LastSeenPeriod * 60.0f);
    line.Step(period - 60);
    EXPECT_LT(storedPlay(), 0) << "not stored every frame";
    // Three periods less a second in all, so at least two must be stored.
    line.Step(2 * period);
    EXPECT_GE(storedPlay(), 2 * OfflineEarnings::LastSeenPeriod - 2.0f);
}
