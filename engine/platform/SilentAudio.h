/*
 * Takes each request to play a clip and does nothing.
 */
#pragma once

#include "engine/platform/AudioDevice.h"

class SilentAudio : public AudioDevice
{
public:
    void Play(const AudioClip&, float) override {}
};
