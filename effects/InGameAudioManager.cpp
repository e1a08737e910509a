/*
 * Playing a clip takes one pass over the sources: the first idle one gets it, and a busy one is
 * never interrupted.
 */
#include "effects/InGameAudioManager.h"

#include "economy/PrefUtility.h"
#include "engine/platform/AudioSource.h"

void InGameAudioManager::PlayAudio(const std::shared_ptr<const AudioClip>& clip)
{
    if (!Utility::PrefUtility::GetSoundState() || source.empty() || !source.front()->IsEnabled)
        return;
    for (AudioSource* each : source)
    {
        if (each->IsPlaying())
            continue;
        each->Volume = ClipVolume;
        each->PlayOneShot(clip);
        return;
    }
}
