/*
 * Hands clips to the audio device and tells playing from the clock alone, by an end time set at
 * each start.
 */
#include "engine/platform/AudioSource.h"

#include "engine/core/Clock.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Services.h"

bool AudioSource::IsPlaying() const
{
    return Time().RealtimeSinceStartup() < playingUntil;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip)
{
    if (!IsEnabled || clip == nullptr)
        return;
    playingUntil = Time().RealtimeSinceStartup() + clip->LengthSeconds;
    Services::Audio().Play(*clip, Volume);
    // Moved last, as the lines above still read it.
    Clip = std::move(clip);
}
