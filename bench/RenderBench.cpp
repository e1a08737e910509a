// Drawing the main scene at its busiest through the offscreen window (llvmpipe on a machine
// without a GPU): wall time and main-thread CPU time per frame. And what the text atlas costs
// the start-up: the font rasterised finely and turned into distance fields.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/Game.h"
#include "engine/core/Camera.h"
#include "engine/render/TextAtlas.h"
#include "flow/MainLevelManager.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "scene/MapLooks.h"

namespace
{
// Drawing one frame of a full ring with `rolls` rolls waiting, offscreen, in the look of map
// `map`: the wall time of the frame (glReadPixels of one pixel waits for the drawing to
// finish) and the CPU time of the main thread (the game's drawing code and what the GL driver
// does on that thread; llvmpipe's rasteriser threads are not in it).
void RenderFrameFullRing(benchmark::State& state, int rolls, int map = 0)
{
    spdlog::set_level(spdlog::level::off);
    const auto directory = std::filesystem::temp_directory_path() / ("ropeline-render-bench-" + std::to_string(::getpid()));
    std::string problem;
    auto display = Display::Open(true, problem);
    if (display == nullptr)
    {
        state.SkipWithError(("no offscreen display: " + problem).c_str());
        return;
    }
    {
        CommandLine options;
        options.Headless = true;
        options.DataDir = directory.string();
        const auto started = Game::Open(options, false, problem);
        if (started == nullptr)
        {
            state.SkipWithError(problem.c_str());
            return;
        }
        Game& game = *started;
        game.RunFrame(1.0 / 60.0);
        game.RunFrame(1.0 / 60.0);
        RopeSystemController& line = *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem;
        MapLooks::Build(line.GetTransform(), map, *Camera::FindMain(line.GetScene()));
        for (int level = 0; level < 12; ++level)
            line.MInputReelGroup->AddInputReel(false, level % 10);
        game.WindRolls(rolls);
        game.RunFrame(1.0 / 60.0);
        for (auto _ : state)
        {
            display->Draw(game);
            // Waits for the drawing to finish, so the figure is the whole frame's.
            benchmark::DoNotOptimize(display->Renderer().ReadPixels({1, 1}));
        }
        state.counters["rolls"] = line.RollCount();
        state.counters["draws"] = display->Renderer().DrawCalls();
        state.counters["vertices"] = static_cast<double>(display->Renderer().WorldVertices());
    }
    std::filesystem::remove_all(directory);
}

// Each map's look over the bare ring: what its sky and backdrop cost to fill.
void BM_RenderFrame12ReelsLookOfMap(benchmark::State& state)
{
    RenderFrameFullRing(state, 0, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RenderFrame12ReelsLookOfMap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RenderFrame12Reels200Rolls(benchmark::State& state)
{
    RenderFrameFullRing(state, 200);
}
BENCHMARK(BM_RenderFrame12Reels200Rolls)->Unit(benchmark::kMillisecond);

void BM_RenderFrame12Reels500Rolls(benchmark::State& state)
{
    RenderFrameFullRing(state, 500);
}
BENCHMARK(BM_RenderFrame12Reels500Rolls)->Unit(benchmark::kMillisecond);

void BM_RenderFrame12Reels2000Rolls(benchmark::State& state)
{
    RenderFrameFullRing(state, 2000);
}
BENCHMARK(BM_RenderFrame12Reels2000Rolls)->Unit(benchmark::kMillisecond);

// Loading the game's font into a text atlas of its own (a second texture beside the
// renderer's), as the renderer does once at start: making the distance field (a first start,
// no cache), and reading it from a cache that a first start filled.
void TextAtlasLoad(benchmark::State& state, bool cached)
{
    spdlog::set_level(spdlog::level::off);
    std::string problem;
    const auto display = Display::Open(true, problem);
    if (display == nullptr)
    {
        state.SkipWithError(("no offscreen display: " + problem).c_str());
        return;
    }
    const std::string cache = std::filesystem::temp_directory_path() / ("ropeline-bench-atlas-" + std::to_string(::getpid()));
    if (cached)
    {
        TextAtlas first;
        first.Load("DejaVu Sans:bold", cache, problem);
    }
    for (auto _ : state)
    {
        TextAtlas atlas;
        if (!atlas.Load("DejaVu Sans:bold", cached ? cache : "", problem))
        {
            state.SkipWithError(problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(atlas.Texture());
    }
    std::filesystem::remove_all(cache);
}
void BM_TextAtlasLoad(benchmark::State& state)
{
    TextAtlasLoad(state, false);
}
BENCHMARK(BM_TextAtlasLoad)->Unit(benchmark::kMillisecond);
void BM_TextAtlasLoadCached(benchmark::State& state)
{
    TextAtlasLoad(state, true);
}
BENCHMARK(BM_TextAtlasLoadCached)->Unit(benchmark::kMillisecond);
} // namespace
