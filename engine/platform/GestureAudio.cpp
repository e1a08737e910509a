/*
 * Forwards clips to a mixer that exists only once Start has opened one.
 */
#include "engine/platform/GestureAudio.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/MixerAudio.h"

GestureAudio::GestureAudio() = default;

// Defined here, where MixerAudio is complete, since unique_ptr must delete it.
GestureAudio::~GestureAudio() = default;

void GestureAudio::Start()
{
    if (started)
        return;
    // Set before the outcome is known: a failed open is not retried.
    started = true;
    std::string problem;
    mixer = MixerAudio::Open(problem);
    if (mixer == nullptr)
        Log::Info("No audio device (" + problem + "); the game runs silent");
}

void GestureAudio::Play(const AudioClip& clip, float volume)
{
    if (mixer != nullptr)
        mixer->Play(clip, volume);
}
