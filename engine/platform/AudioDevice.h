#pragma once

class AudioClip;

// Where audio sources send their clips. The silent device plays nothing (a machine with no
// audio device runs the same way).
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    virtual void Play(const AudioClip& clip, float volume) = 0;
};
