#include "engine/platform/AudioSource.h"

#include "engine/core/Clock.h"

bool AudioSource::IsPlaying() const
{
    return Time().RealtimeSinceStartup() < playingUntil;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip)
{
    if (!IsEnabled || clip == nullptr)
        return;
    playingUntil = Time().RealtimeSinceStartup() + clip->LengthSeconds;
    Clip = std::move(clip);
}
