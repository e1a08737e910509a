#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"

class UIOfflineEarnings;

// Earnings while away: pays for the time the line stood still between two games. The time
// the player was last in the game is stored when the game quits or goes to the background,
// every 30 s of play, and when the start-up check has read it, so one absence is paid once
// and a crash loses at most 30 s of it; it never moves back, so a clock set back pays nothing
// until it has caught up again. At the start-up of a later game, an absence of at
// least the minimum is offered in a popup: the idle income per second of the saved ring for
// the time away (up to the maximum), at the configured fraction; a video doubles it. The same
// is offered when the game comes back from the background, for the time it spent there in
// which no frame ran (a phone that switched apps; not a desktop window that only lost the
// focus and went on running).
class OfflineEarnings : public Component
{
public:
    static inline OfflineEarnings* Instance = nullptr;

    // Seconds of play between two writes of the last-seen time.
    static constexpr float LastSeenPeriod = 30.0f;
    // A stored last-seen time this far ahead of the clock is taken for a clock that was
    // wrong and has been put right (a device set to 2093, a far --away): it is stored anew
    // and nothing is paid this time, rather than silencing every absence until that date.
    static constexpr int ClockPutRightSeconds = 2 * 24 * 3600;
    // Taking the earnings sends as many coins to the header as a sale of this many rolls.
    static constexpr int CoinFlowRolls = 5;

    // The absence last offered (at start-up or on a return from the background), seconds;
    // 0 when nothing was offered.
    std::int64_t Away = 0;
    // What the offer pays without the video; 0 when nothing was offered.
    float Amount = 0.0f;
    // The offer was taken (collected, or doubled by a watched video).
    bool IsCollected = false;

    // From the start-up sequence, once the saved ring runs: stores now as the last-seen time,
    // then offers the absence since the time stored before, when it earns anything.
    void CheckAbsence();
    // The popup's buttons. Collect adds the amount; ClaimDouble asks for a rewarded video and
    // adds twice the amount once it is watched. Either closes the popup when it pays; a video
    // not watched leaves the popup open.
    void Collect(UIOfflineEarnings& popup);
    void ClaimDouble(UIOfflineEarnings& popup);

    // The device's time in seconds since the last-seen time's zero, within what the store
    // holds (a clock before 2025 reads 0).
    static int NowSeconds();

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

private:
    // Where the game went to the background: the calendar's seconds and the real time the
    // frames had run.
    struct Pause
    {
        int CalendarSeconds = 0;
        double Realtime = 0.0;
    };

    // Whether absences are paid at all: in a later game, with the feature on.
    static bool PaysAbsences();
    // Offers `away` seconds of absence, when they are at least the minimum and earn anything.
    void Offer(std::int64_t away);
    void Pay(float amount, UIOfflineEarnings* popup);
    void RememberNow();
    Routine IRememberLastSeen();

    std::optional<Pause> pausedAt;

    // The check has read the stored time; before it, nothing may overwrite it.
    bool isChecked = false;
};
