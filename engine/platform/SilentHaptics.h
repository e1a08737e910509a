#pragma once

#include "engine/platform/Haptics.h"

// No vibration device: the pulses are only counted.
class SilentHaptics : public Haptics
{
protected:
    void Pulse(ePreset) override {}
};
