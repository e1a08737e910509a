#pragma once

#include <memory>

#include "engine/platform/Haptics.h"

// The browser's haptics: the Vibration API, where the browser has it (phones, mostly). A
// light impact is a shorter pulse than a rigid one, as the API has no strength.
class WebHaptics : public Haptics
{
public:
    // Nothing when the browser cannot vibrate.
    static std::unique_ptr<WebHaptics> Open();

protected:
    void Pulse(ePreset preset) override;

private:
    WebHaptics() = default;
};
