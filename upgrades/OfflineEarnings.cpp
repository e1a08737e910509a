#include "upgrades/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "ads/TavrinEventManager.h"
#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "effects/IPopupRequests.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "production/IGameFlow.h"
#include "production/RopeSystemController.h"
#include "upgrades/RewardedRequest.h"

using Utility::PrefUtility;

namespace
{
TavrinEventManager& Events()
{
    return *TavrinEventManager::Instance;
}
} // namespace

int OfflineEarnings::NowSeconds()
{
    // Subtracted and clamped in 64 bits, so a clock far ahead gives the largest int instead of
    // wrapping to a negative time.
    const std::int64_t seconds = Services::WallSeconds() - PrefUtility::LastSeenEpoch;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

void OfflineEarnings::CheckAbsence()
{
    const int now = NowSeconds();
    const int lastSeen = LastSeen(now);
    isChecked = true;
    // One put-right is kept at a time: a second one, before the clock has come back near the
    // first one's time, would forget that time, and setting the clock forward to it would pay.
    const bool isPutRightKept = PrefUtility::GetLastSeenBeforePutRight() != PrefUtility::NeverSeen;
    const bool clockPutRight = !isPutRightKept && lastSeen - static_cast<std::int64_t>(now) > ClockPutRightSeconds;
    if (clockPutRight)
    {
        Log::Info("The last-seen time is " + std::to_string(lastSeen - static_cast<std::int64_t>(now)) +
                  " s ahead of the clock, which has been put right: it is stored anew and nothing is paid this time");
        PrefUtility::SetLastSeenBeforePutRight(lastSeen);
        PrefUtility::SetLastSeenTime(now);
    }
    RememberNow();
    StartRoutine(IRememberLastSeen());

    // A first game has no earlier game to pay for.
    if (IGameFlow::Instance->GetIsFirstGame())
        return;
    if (lastSeen < 0)
    {
        // Only a game from before earnings while away has none; anything else is damage.
        if (lastSeen != PrefUtility::NeverSeen)
            Log::Error("The stored last-seen time " + std::to_string(lastSeen) + " is not a time; nothing is paid for the time away");
        return;
    }
    if (clockPutRight)
        return;
    Offer(static_cast<std::int64_t>(now) - lastSeen);
}

int OfflineEarnings::LastSeen(int now)
{
    const int lastSeen = PrefUtility::GetLastSeenTime();
    const int beforePutRight = PrefUtility::GetLastSeenBeforePutRight();
    if (beforePutRight == PrefUtility::NeverSeen ||
        now < static_cast<std::int64_t>(beforePutRight) - ClockPutRightSeconds)
        return lastSeen;
    Log::Info("The clock is back near the last-seen time " + std::to_string(beforePutRight) +
              " that it was put right from: it had been set back, and absences are measured from that time");
    const int seen = std::max(lastSeen, beforePutRight);
    PrefUtility::SetLastSeenTime(seen);
    PrefUtility::SetLastSeenBeforePutRight(PrefUtility::NeverSeen);
    return seen;
}

void OfflineEarnings::Offer(std::int64_t away)
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    if (!config.OfflineEarningsEnabled)
        return;
    if (away < 0)
    {
        Log::Info("The clock is " + std::to_string(-away) +
                  " s behind the last-seen time; nothing is paid for the time away, and the last-seen time is kept");
        return;
    }
    if (away < config.OfflineEarningsMinSeconds)
        return;
    // Not yet answered, the open offer grows to stand for both absences.
    const bool isOpen = offerPopup && !IsCollected;
    const std::int64_t total = isOpen ? Away + away : away;
    const std::int64_t counted = std::min<std::int64_t>(total, config.OfflineEarningsMaxSeconds);
    // The saved ring, as a start-up values it: a timed bonus that ran when the game left (the
    // special rope's reel) earns nothing while the game is away.
    const RopeSystemController& line = *IGameFlow::Instance->GetActiveRopeSystem();
    const double amount = line.SavedIdleIncomePerSecond() * static_cast<double>(counted) * config.OfflineEarningsFactor;
    if (!std::isfinite(amount) || amount <= 0.0)
        return;

    Away = total;
    Amount = amount;
    if (isOpen)
    {
        Log::Info("Away " + std::to_string(away) + " s more while the welcome-back offer is open; it now stands for " +
                  std::to_string(total) + " s and offers " + Utility::TextUtility::Dollars(amount, "0"));
        IPopupRequests::Instance->UpdateOfflineEarningsPopup(*offerPopup, total, config.OfflineEarningsMaxSeconds, amount);
        return;
    }
    IsCollected = false;
    Log::Info("Away " + std::to_string(away) + " s; offered " + Utility::TextUtility::Dollars(amount, "0"));
    offerPopup = IPopupRequests::Instance->OfflineEarningsPopup(away, config.OfflineEarningsMaxSeconds, amount);
    Events().OfflineEarningsShown();
}

void OfflineEarnings::Collect(const std::function<void()>& closePopup)
{
    if (IsCollected)
        return;
    Pay(Amount, closePopup);
    Events().OfflineEarningsCollect();
}

void OfflineEarnings::ClaimDouble(std::function<void()> closePopup)
{
    if (IsCollected)
        return;
    Events().RewardedClickOfflineEarnings();
    RewardedRequest::Show(
        [this, closePopup = std::move(closePopup)] {
            // The popup is modal, so nothing but this video can have paid in the meantime.
            if (IsCollected)
                return;
            Pay(Amount * 2.0, closePopup);
            Events().RewardedOfflineEarnings();
        },
        [] { Events().RewardedFailedOfflineEarnings(); });
}

void OfflineEarnings::Pay(double amount, const std::function<void()>& closePopup)
{
    IsCollected = true;
    CoinManager::Instance->Earn(amount);
    onPaid.Invoke();
    if (closePopup)
        closePopup();
}

void OfflineEarnings::OnApplicationQuit()
{
    RememberNow();
}

void OfflineEarnings::OnApplicationPause(bool paused)
{
    if (paused)
    {
        RememberNow();
        // Measured from the stored time too: the calendar of a clock set back would otherwise
        // pay again, on the way forward, the hours it went back.
        pausedAt = Pause{std::max(NowSeconds(), PrefUtility::GetLastSeenTime()), Time().RealtimeSinceStartup()};
        return;
    }
    if (!isChecked || !pausedAt)
        return;
    const Pause pause = *std::exchange(pausedAt, std::nullopt);
    const int now = NowSeconds();
    // Frames that ran meanwhile (a desktop window that only lost the focus) earned as they
    // went: only the time in which none ran is away. The stored time may be later still: a
    // clock put right at start-up may have come back near the time it was put right from.
    const auto framesRan = static_cast<std::int64_t>(std::llround(Time().RealtimeSinceStartup() - pause.Realtime));
    Offer(now - std::max(pause.LastSeen + framesRan, static_cast<std::int64_t>(LastSeen(now))));
    // Stored at once, so a later start-up does not offer the same time again.
    RememberNow();
}

void OfflineEarnings::RememberNow()
{
    // The stored time never moves back: a clock set back and then forward again would
    // otherwise pay the same hours twice.
    if (!isChecked)
        return;
    const int now = NowSeconds();
    PrefUtility::SetLastSeenTime(std::max(now, LastSeen(now)));
}

Routine OfflineEarnings::IRememberLastSeen()
{
    while (true)
    {
        // Waits before the first write, since CheckAbsence has just stored the time.
        co_await WaitForSeconds(LastSeenPeriod);
        RememberNow();
    }
}
