#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneSingleton.h"

class AudioClip;
class AudioSource;

// Plays a clip on the first free audio source, obeying the sound setting. Widgets that
// click call it.
class InGameAudioManager : public SceneSingleton<InGameAudioManager>
{
public:
    // Volume of every clip it plays.
    static constexpr float ClipVolume = 0.5f;

    // Used in this order; the first one's enabled state is the sound switch.
    std::vector<AudioSource*> source;

    // From the start-up sequence; nothing to prepare.
    void Initialize() {}
    // Plays `clip` once on the first source not playing; nothing when every one is.
    void PlayAudio(const std::shared_ptr<const AudioClip>& clip);

};
