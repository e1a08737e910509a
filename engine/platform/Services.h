#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/platform/NumberFormat.h"

class AudioDevice;
class Haptics;
class IDataFiles;
class IPrefsStore;
class UrlOpener;

// The platform services the game reaches without an object at hand: the preference store,
// the data directory, the haptics, the link opener, the audio device, the number format, the
// screen size and the wall clock. The driver installs the real
// backends, a test its own, with a Services::Scope; until one is installed, in-memory
// backends serve. This is the engine's one process-wide access point, in the manner of a
// game engine's static platform API.
class Services
{
public:
    struct Backends
    {
        IPrefsStore* Prefs = nullptr;
        IDataFiles* Files = nullptr;
        Haptics* HapticsDevice = nullptr;
        UrlOpener* Links = nullptr;
        AudioDevice* Audio = nullptr;
        NumberFormat Numbers;
        // Seconds since the Unix epoch; empty: the system clock.
        std::function<std::int64_t()> WallClock;
    };

    // Installs `backends` for its lifetime and restores what was there before.
    class Scope
    {
    public:
        explicit Scope(Backends backends);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Backends previous;
    };

    static IPrefsStore& Prefs();
    static IDataFiles& Files();
    static Haptics& HapticsDevice();
    static UrlOpener& Links();
    static AudioDevice& Audio();
    static const NumberFormat& Numbers();
    // Screen width and height in pixels.
    static glm::ivec2 ScreenSize();
    // The device's calendar time in whole seconds since the Unix epoch: the installed wall
    // clock's, or the system clock's. Unlike the engine's clocks it can jump either way: its
    // owner may set it.
    static std::int64_t WallSeconds();
    // The system clock's calendar time, in the same unit.
    static std::int64_t SystemWallSeconds();

private:
    static Backends& Current();
};
