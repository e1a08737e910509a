#include "engine/platform/Services.h"

#include "engine/platform/MemoryDataFiles.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/RecorderUrlOpener.h"
#include "engine/platform/SilentAudio.h"
#include "engine/platform/SilentHaptics.h"

namespace
{
MemoryPrefsStore& FallbackPrefs()
{
    static MemoryPrefsStore prefs;
    return prefs;
}

MemoryDataFiles& FallbackFiles()
{
    static MemoryDataFiles files;
    return files;
}

SilentHaptics& FallbackHaptics()
{
    static SilentHaptics haptics;
    return haptics;
}

RecorderUrlOpener& FallbackLinks()
{
    static RecorderUrlOpener links;
    return links;
}

SilentAudio& FallbackAudio()
{
    static SilentAudio audio;
    return audio;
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

Services::Scope::~Scope()
{
    Current() = std::move(previous);
}

IPrefsStore& Services::Prefs()
{
    return Current().Prefs != nullptr ? *Current().Prefs : FallbackPrefs();
}

IDataFiles& Services::Files()
{
    return Current().Files != nullptr ? *Current().Files : FallbackFiles();
}

Haptics& Services::HapticsDevice()
{
    return Current().HapticsDevice != nullptr ? *Current().HapticsDevice : FallbackHaptics();
}

UrlOpener& Services::Links()
{
    return Current().Links != nullptr ? *Current().Links : FallbackLinks();
}

AudioDevice& Services::Audio()
{
    return Current().Audio != nullptr ? *Current().Audio : FallbackAudio();
}

const NumberFormat& Services::Numbers()
{
    return Current().Numbers;
}

glm::ivec2 Services::ScreenSize()
{
    return Current().ScreenSize;
}

void Services::SetScreenSize(glm::ivec2 size)
{
    Current().ScreenSize = size;
}
