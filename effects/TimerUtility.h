#pragma once

#include <functional>

#include "engine/core/SceneSingleton.h"

namespace Utility
{
// Runs an action after a delay of game time.
class TimerUtility : public SceneSingleton<TimerUtility>
{
public:
    // Waits `time` seconds of game time, then calls `callback` (if any). Stops with the
    // timer's object.
    RoutineHandle TimerWait(float time, std::function<void()> callback);

private:
    Routine WaitForAction(float time, std::function<void()> callback);
};
} // namespace Utility
