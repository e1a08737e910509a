#pragma once

#include <memory>

#include "engine/platform/Haptics.h"

struct _SDL_Haptic;

// Rumble pulses on the first haptic device SDL finds.
class SdlHaptics : public Haptics
{
public:
    // Nothing when the machine offers no rumble.
    static std::unique_ptr<SdlHaptics> Open();

    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    ~SdlHaptics() override;

protected:
    void Pulse(ePreset preset) override;

private:
    explicit SdlHaptics(_SDL_Haptic* device) : device(device) {}

    _SDL_Haptic* device;
};
