/*
 * Opens SDL's haptic device 0, readies it for rumble and holds it until destruction; a failure on
 * the way gives a null pointer.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

std::unique_ptr<SdlHaptics> SdlHaptics::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1)
        return nullptr;
    SDL_Haptic* device = SDL_HapticOpen(0);
    if (device == nullptr)
        return nullptr;
    if (SDL_HapticRumbleInit(device) != 0)
    {
        // No object owns the device yet, so it is closed here.
        SDL_HapticClose(device);
        return nullptr;
    }
    return std::unique_ptr<SdlHaptics>(new SdlHaptics(device));
}

SdlHaptics::~SdlHaptics()
{
    SDL_HapticClose(device);
}

void SdlHaptics::Pulse(ePreset preset)
{
    // Strength runs from 0 to 1; the pulse lasts 40 ms.
    SDL_HapticRumblePlay(device, preset == ePreset::RIGID_IMPACT ? 0.7f : 0.35f, 40);
}
