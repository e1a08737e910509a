#pragma once

#include "engine/core/SceneSingleton.h"

namespace Utility
{
// Short series of vibration pulses, 0.05 s of game time apart, obeying the vibration
// setting. A request while a series runs is dropped unless forced.
class HapticUtility : public SceneSingleton<HapticUtility>
{
public:
    // Seconds of game time between two pulses of a series.
    static constexpr float PulseGap = 0.05f;

    // True while a series runs.
    bool IsHapticWorking = false;

    // Plays `value` pulses: rigid-impact presets when isRigid, light-impact otherwise.
    void Haptic(int value, bool isForce, bool isRigid);

protected:
    void Awake() override;

private:
    Routine IHaptic(int value, bool isRigid);
};
} // namespace Utility
