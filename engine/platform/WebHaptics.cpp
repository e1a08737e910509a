/*
 * Open yields an object only where navigator.vibrate is a function, so Pulse calls it unchecked:
 * 40 milliseconds for a rigid impact, 20 for any other preset.
 */
#include "engine/platform/WebHaptics.h"

#include <emscripten.h>

namespace
{
EM_JS(int, CanVibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function'; });
EM_JS(void, Vibrate, (int milliseconds), { navigator.vibrate(milliseconds); });
} // namespace

std::unique_ptr<WebHaptics> WebHaptics::Open()
{
    return CanVibrate() != 0 ? std::unique_ptr<WebHaptics>(new WebHaptics()) : nullptr;
}

void WebHaptics::Pulse(ePreset preset)
{
    Vibrate(preset == ePreset::RIGID_IMPACT ? 40 : 20);
}
