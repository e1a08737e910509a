// The production line's costs: its physics step at its fullest, and a layout save.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "economy/GlobalVariables.h"
#include "economy/SaveSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/DiskDataFiles.h"
#include "engine/platform/MemoryDataFiles.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/Services.h"
#include "engine/platform/SilentHaptics.h"
#include "flow/MainLevelManager.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "publisher/RemoteConfig.h"
#include "scene/MainScene.h"
#include "scene/SetupData.h"

namespace
{
// The main scene, started, on in-memory services.
class BenchGame
{
public:
    explicit BenchGame(IDataFiles& files) : services(Make(files, prefs, haptics))
    {
        // The game logs every save; the figures are what matters here.
        spdlog::set_level(spdlog::level::off);
        RemoteConfig::GetInstance().Activate({});
        engine.RegisterScene("Main", [](Scene& scene) { MainScene::Build(scene, SetupData::BuiltIn()); });
        engine.LoadScene("Main");
        engine.RunFrame(1.0 / 60.0);
        engine.RunFrame(1.0 / 60.0);
    }

    RopeSystemController& Line() { return *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem; }

    MemoryPrefsStore prefs;
    SilentHaptics haptics;
    Services::Scope services;
    Engine engine;

private:
    static Services::Backends Make(IDataFiles& files, MemoryPrefsStore& prefs, SilentHaptics& haptics)
    {
        Services::Backends backends;
        backends.Prefs = &prefs;
        backends.Files = &files;
        backends.HapticsDevice = &haptics;
        return backends;
    }
};

// One frame of exactly one physics step (0.02 s) of a full ring of twelve reels turning at
// full speed, with 500 rolls on the output reel.
void BM_PhysicsStepFullRing500Rolls(benchmark::State& state)
{
    MemoryDataFiles files;
    BenchGame game(files);
    RopeSystemController& line = game.Line();
    for (int level = 0; level < 12; ++level)
        line.MInputReelGroup->AddInputReel(false, level % 10);
    while (line.RollCount() < 500)
        line.MOutputReelController->Rotate(244.0f);
    GlobalVariables::IsAutoClickActive = true;
    for (auto _ : state)
        game.engine.RunFrame(0.02);
    GlobalVariables::IsAutoClickActive = false;
    state.counters["rolls"] = line.RollCount();
}
BENCHMARK(BM_PhysicsStepFullRing500Rolls);

// One save of a twelve-reel layout to a real file: JSON, temporary file, fsync, rename.
void BM_LayoutSave(benchmark::State& state)
{
    const auto directory = std::filesystem::temp_directory_path() / ("ropeline-bench-" + std::to_string(::getpid()));
    {
        DiskDataFiles files(directory.string());
        BenchGame game(files);
        RopeSystemController& line = game.Line();
        for (int level = 0; level < 12; ++level)
            line.MInputReelGroup->AddInputReel(false, level % 10);
        const DataRopeSystem record = line.BuildSaveRecord();
        for (auto _ : state)
            Utility::SaveSystem::SaveInputReels(0, record);
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_LayoutSave);
} // namespace
