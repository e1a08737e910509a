#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/AudioClip.h"

// Plays one clip at a time through the audio device. A source counts as playing for its
// clip's length in real time, whatever the device does (a machine with none runs silent the
// same way).
class AudioSource : public Component
{
public:
    // Switched by the settings; a disabled source plays nothing.
    bool IsEnabled = true;
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1.0f;

    bool IsPlaying() const;
    // Plays `clip` once from its start.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip);

private:
    float playingUntil = -1.0f;
};
