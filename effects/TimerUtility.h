#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Utility
{
// Runs an action after a delay of game time.
class TimerUtility : public Component
{
public:
    static inline TimerUtility* Instance = nullptr;

    // Waits `time` seconds of game time, then calls `callback` (if any). Stops with the
    // timer's object.
    RoutineHandle TimerWait(float time, std::function<void()> callback);

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;

private:
    Routine WaitForAction(float time, std::function<void()> callback);
};
} // namespace Utility
