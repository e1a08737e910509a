#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;

// Sound through SDL_mixer. Clips are synthesised at start by name ("Click", "Coin"; others
// get a soft blip).
class MixerAudio : public AudioDevice
{
public:
    // Nothing, with `problem` set, when there is no audio device.
    static std::unique_ptr<MixerAudio> Open(std::string& problem);

    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    void Play(const AudioClip& clip, float volume) override;

private:
    MixerAudio() = default;
    Mix_Chunk* ChunkFor(const std::string& name);

    std::map<std::string, Mix_Chunk*> chunks;
};
