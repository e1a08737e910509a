#pragma once

#include <memory>

#include "engine/platform/AudioDevice.h"

class MixerAudio;

// The browser's sound: a page may start audio only from a player's gesture, and an audio
// context made before one stays suspended and costs console warnings. So the mixer opens at
// the first gesture (Start, from the page's handler of a touch's end, a click or a key), and
// a clip played before it is dropped, as the suspended context would have dropped it.
class GestureAudio : public AudioDevice
{
public:
    GestureAudio();
    ~GestureAudio() override;

    // Opens the mixer, the first time; a page with no audio device stays silent, with one
    // log line.
    void Start();
    void Play(const AudioClip& clip, float volume) override;

private:
    std::unique_ptr<MixerAudio> mixer;
    bool started = false;
};
