// The costs the foundation puts on every frame and every money change.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "economy/TextUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace
{
// A component that is called every frame and does nothing: what the engine itself costs.
class Idle : public Component
{
protected:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};

// One money change as the game stores it: a real under PREF_MONEY, committed at once.
void BM_PreferenceWrite(benchmark::State& state)
{
    const auto directory = std::filesystem::temp_directory_path() / ("ropeline-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    {
        std::string problem;
        auto store = SqlitePrefsStore::Open((directory / "prefs.db").string(), problem);
        if (store == nullptr)
        {
            state.SkipWithError(problem.c_str());
            return;
        }
        double money = 15.0;
        for (auto _ : state)
        {
            money += 1.0;
            store->SetDouble("PREF_MONEY", money);
        }
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_PreferenceWrite);

void BM_MoneyToString(benchmark::State& state)
{
    const double amounts[] = {7.5, 999.0, 1500.0, 2500000.0, 5e12};
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Utility::TextUtility::MoneyToString(amounts[i], "0.0"));
        i = (i + 1) % std::size(amounts);
    }
}
BENCHMARK(BM_MoneyToString);

// One frame of 1/60 s (with its physics step) of a scene of 1,000 objects, each with one
// idle component, half of them children of the other half.
void BM_EmptyFrame1000Objects(benchmark::State& state)
{
    Engine engine;
    engine.RegisterScene("Bench", [](Scene& scene) {
        for (int i = 0; i < 500; ++i)
        {
            GameObject& parent = scene.CreateGameObject("Parent");
            parent.AddComponent<Idle>();
            scene.CreateGameObject("Child", &parent.GetTransform()).AddComponent<Idle>();
        }
    });
    engine.LoadScene("Bench");
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
        engine.RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame1000Objects);
} // namespace
