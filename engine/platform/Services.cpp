/*
 * Answers each request from the installed Backends or, where a pointer there is null, from a
 * process-wide fallback. A Scope replaces the whole set: a backend it leaves null comes from the
 * fallback, not from the scope around it. The pointers are not owned, so the backends must outlive
 * their use through the scope.
 */
#include "engine/platform/Services.h"

#include <chrono>

#include "engine/platform/MemoryDataFiles.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/RecorderUrlOpener.h"
#include "engine/platform/SilentAudio.h"
#include "engine/platform/SilentHaptics.h"
#include "engine/ui/Canvas.h"

namespace
{
// What serves until a driver or a test installs its own.
struct Fallbacks
{
    MemoryPrefsStore Prefs;
    MemoryDataFiles Files;
    SilentHaptics HapticsDevice;
    RecorderUrlOpener Links;
    SilentAudio Audio;
};

// Built at the first call that needs it and shared from then on, so what is written to it outlasts
// any scope.
Fallbacks& Fallback()
{
    static Fallbacks fallbacks;
    return fallbacks;
}
} // namespace

Services::Backends& Services::Current()
{
    static Backends current;
    return current;
}

Services::Scope::Scope(Backends backends) : previous(Current())
{
    Current() = std::move(backends);
}

// Nested scopes must end in reverse order, or an older set would be put back over a live one.
Services::Scope::~Scope()
{
    Current() = std::move(previous);
}

IPrefsStore& Services::Prefs()
{
    return Current().Prefs != nullptr ? *Current().Prefs : Fallback().Prefs;
}

IDataFiles& Services::Files()
{
    return Current().Files != nullptr ? *Current().Files : Fallback().Files;
}

Haptics& Services::HapticsDevice()
{
    return Current().HapticsDevice != nullptr ? *Current().HapticsDevice : Fallback().HapticsDevice;
}

UrlOpener& Services::Links()
{
    return Current().Links != nullptr ? *Current().Links : Fallback().Links;
}

AudioDevice& Services::Audio()
{
    return Current().Audio != nullptr ? *Current().Audio : Fallback().Audio;
}

const NumberFormat& Services::Numbers()
{
    return Current().Numbers;
}

// The canvas's reference size, whatever the window measures.
glm::ivec2 Services::ScreenSize()
{
    return glm::ivec2(Canvas::ReferenceSize);
}

std::int64_t Services::WallSeconds()
{
    // SystemWallSeconds does not consult the installed clock, so that clock may call it without
    // recursion.
    return Current().WallClock ? Current().WallClock() : SystemWallSeconds();
}

std::int64_t Services::SystemWallSeconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}
