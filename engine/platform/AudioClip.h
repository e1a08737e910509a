#pragma once

#include <string>
#include <utility>

// A sound: made in code at start, shared by the sources that play it.
class AudioClip
{
public:
    AudioClip(std::string name, float lengthSeconds) : Name(std::move(name)), LengthSeconds(lengthSeconds) {}

    std::string Name;
    float LengthSeconds;
};
