#pragma once

#include <functional>

// The one shape every reward the game sells for a video takes: ask the advertising manager
// for a rewarded video, grant on a watched video, tell the player when none is ready.
class RewardedRequest
{
public:
    // `granted` once the video was watched to the end; `canceled` (if any) when it was
    // skipped or failed; the not-ready message at once when no video is available.
    static void Show(std::function<void()> granted, std::function<void()> canceled = nullptr);
    // "AD IS NOT READY!" rising from the centre of the screen.
    static void ShowAdNotReady();
    // For a reward that a watched video may find gone (the ring changed while it played):
    // true when `canGive`; otherwise `whyNot` rises as the not-ready message does, so the
    // video never ends in nothing said, and the caller gives nothing and withdraws nothing.
    static bool CanStillGive(bool canGive, const char* whyNot);

    // What a watched video says whose reel the ring can no longer take.
    static constexpr const char* NoRoomMessage = "NO ROOM FOR A NEW ROPE!";
};
