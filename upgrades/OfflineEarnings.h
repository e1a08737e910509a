#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"

class GameObject;

// Earnings while away: pays for the time the line stood still, between two games and while the
// game was in the background. The time the player was last in the game is stored when the game
// quits or goes to the background, every 30 s of play, when the start-up check has read it and
// at once after a return, so one absence is paid once and a crash loses at most 30 s of it. It
// never moves back, and every absence is measured from it (a return from the background from
// the later of it and the calendar when the game left), so a clock set back and forward again
// pays nothing. At the start-up of a later game, and on every return from the background (for
// the time there in which no frame ran: a phone that switched apps, not a desktop window that
// only lost the focus and went on running), an absence of at least the minimum is offered in a
// popup: the idle income per second of the saved ring for the time away (up to the maximum),
// at the configured fraction; a video doubles it. An absence while the offer is still open
// adds to it. A stored time far ahead of the clock at start-up is taken for a clock put right
// (see ClockPutRightSeconds).
class OfflineEarnings : public SceneSingleton<OfflineEarnings>
{
public:
    // Seconds of play between two writes of the last-seen time.
    static constexpr float LastSeenPeriod = 30.0f;
    // A stored last-seen time this far ahead of the clock at start-up is taken for a clock
    // that was wrong and has been put right (a device set to 2093, a far --away): the clock is
    // stored anew and nothing is paid this time, rather than silencing every absence until
    // that date. The time from before is kept, and once the clock is back within this much
    // of it or past it, it is the last-seen time again: that clock was only set back, and
    // setting it forward again is no absence. While one is kept, a clock far behind is only
    // a clock set back: a second put-right would forget the first.
    static constexpr int ClockPutRightSeconds = 2 * 24 * 3600;
    // Taking the earnings sends as many coins to the header as a sale of this many rolls.
    static constexpr int CoinFlowRolls = 5;

    // The absence last offered (at start-up or on a return from the background; all the
    // absences it stands for, once it grew), seconds; 0 when nothing was offered.
    std::int64_t Away = 0;
    // What the offer pays without the video; 0 when nothing was offered.
    double Amount = 0.0;
    // The offer was taken (collected, or doubled by a watched video).
    bool IsCollected = false;
    // The offer paid, before its popup closes: the coins fly from it to the header, as many
    // as a sale of CoinFlowRolls rolls.
    Event<> onPaid;

    // From the start-up sequence, once the saved ring runs: stores now as the last-seen time,
    // then, in a later game, offers the absence since the time stored before, when it earns
    // anything.
    void CheckAbsence();
    // The popup's buttons. Collect adds the amount; ClaimDouble asks for a rewarded video and
    // adds twice the amount once it is watched. Either closes the popup (`closePopup`) when it
    // pays; a video not watched leaves the popup open.
    void Collect(const std::function<void()>& closePopup);
    void ClaimDouble(std::function<void()> closePopup);

    // The device's time in seconds since the last-seen time's zero, within what the store
    // holds (a clock before 2025 reads 0).
    static int NowSeconds();

protected:
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

private:
    // Where the game went to the background: the later of the calendar's seconds and the
    // stored last-seen time, and the real time the frames had run.
    struct Pause
    {
        int LastSeen = 0;
        double Realtime = 0.0;
    };

    // The stored last-seen time; or, once the clock `now` is back within ClockPutRightSeconds
    // of the time kept from before a clock put right (or past it), the later of the two, which
    // is then stored and the kept time forgotten.
    static int LastSeen(int now);
    // Offers `away` seconds of absence, when they are at least the minimum and earn anything;
    // while an offer is still open, it grows to stand for both absences.
    void Offer(std::int64_t away);
    void Pay(double amount, const std::function<void()>& closePopup);
    void RememberNow();
    Routine IRememberLastSeen();

    std::optional<Pause> pausedAt;
    // The popup of the last offer, while it is open.
    Ref<GameObject> offerPopup;

    // The check has read the stored time; before it, nothing may overwrite it.
    bool isChecked = false;
};
