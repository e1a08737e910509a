/*
 * Plays clips from computed samples instead of sound files. The first Play of a name synthesises
 * its samples and caches them as a chunk, which later plays reuse. The chunks and their buffers
 * live until the destructor. Open comes first, as it sets the rate and sample format the chunks
 * are written for.
 */
#include "engine/platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/AudioClip.h"

namespace
{
constexpr int Rate = 44100;

// A decaying sine sweep: short and bright for a click, two notes for a coin.
std::vector<std::int16_t> Synthesise(const std::string& name)
{
    const bool coin = name == "Coin";
    const double seconds = coin ? 0.18 : 0.05;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        // The click's pitch falls faster than this expression, which is multiplied by t again
        // below: it drops from 1400 Hz to about 800 at 0.05 s, where the expression gives 1100.
        const double frequency = coin ? (t < 0.07 ? 988.0 : 1319.0) : 1400.0 - 6000.0 * t;
        const double envelope = std::exp(-t * (coin ? 18.0 : 70.0));
        samples[i] = static_cast<std::int16_t>(std::sin(6.283185307 * frequency * t) * envelope * 12000.0);
    }
    return samples;
}
} // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& problem)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(Rate, AUDIO_S16SYS, 1, 512) != 0)
    {
        problem = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio()
{
    // Playing stops first, since the mixer reads the buffers that are freed next.
    Mix_HaltChannel(-1);
    for (const auto& [name, chunk] : chunks)
    {
        // Mix_QuickLoad_RAW leaves the buffer to its caller, so Mix_FreeChunk would free only the
        // chunk itself.
        std::free(chunk->abuf);
        chunk->abuf = nullptr;
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
}

Mix_Chunk* MixerAudio::ChunkFor(const std::string& name)
{
    const auto found = chunks.find(name);
    if (found != chunks.end())
        return found->second;
    const std::vector<std::int16_t> samples = Synthesise(name);
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    auto* buffer = static_cast<Uint8*>(std::malloc(bytes));
    std::copy(reinterpret_cast<const Uint8*>(samples.data()), reinterpret_cast<const Uint8*>(samples.data()) + bytes, buffer);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes));
    chunks.emplace(name, chunk);
    return chunk;
}

void MixerAudio::Play(const AudioClip& clip, float volume)
{
    Mix_Chunk* chunk = ChunkFor(clip.Name);
    if (chunk == nullptr)
        return;
    // The volume sits on the chunk, so it also changes for plays of this clip that are still
    // sounding; 0.5 gives 64 of 128.
    Mix_VolumeChunk(chunk, static_cast<int>(volume * MIX_MAX_VOLUME));
    Mix_PlayChannel(-1, chunk, 0);
}
