// The production line's costs, measured on the game as it ships: the SQLite preference store
// and the layout files in a fresh temporary data directory, the set-up and remote values as a
// run starts with them.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "bench/AllocationCount.h"
#include "economy/CoinManager.h"
#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/SaveSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Scene.h"
#include "flow/MainLevelManager.h"
#include "production/CustomRoll.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RollValueSum.h"
#include "production/RopeSystemController.h"
#include "publisher/AnalyticsLog.h"

namespace
{
namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

constexpr int FullRing = 12;
constexpr double Frame = 1.0 / 60.0;
// The reels of the full ring: levels 0 to 9, then 0 and 1 again.
constexpr int ReelLevel(int reel)
{
    return reel % 10;
}

// A run of the game on a fresh data directory holding a full ring's layout, so the game
// starts as a player's would: reels read from their file, remote values fetched at start.
class BenchGame
{
public:
    explicit BenchGame(std::vector<std::string> remote = {})
        : directory(fs::temp_directory_path() / ("ropeline-bench-" + std::to_string(::getpid())))
    {
        // The game logs every save; the figures are what matters here.
        spdlog::set_level(spdlog::level::off);
        fs::remove_all(directory);
        fs::create_directories(directory);
        std::ofstream layout(directory / "InputReelSave0.json");
        layout << R"({"InputReelGroups":[{"Index":0,"InputReels":[)";
        for (int reel = 0; reel < FullRing; ++reel)
            layout << (reel > 0 ? "," : "") << R"({"ReelLevel":)" << ReelLevel(reel) << R"(,"RotY":)" << reel * 30 << "}";
        layout << "]}]}";
        layout.close();

        CommandLine options;
        options.Headless = true;
        options.DataDir = directory.string();
        options.Remote = std::move(remote);
        std::string problem;
        game = Game::Open(options, false, problem);
        if (game == nullptr)
        {
            std::fprintf(stderr, "%s\n", problem.c_str());
            std::abort();
        }
        // Start-up: the line is running, its reels restored, from the second frame.
        game->RunFrame(Frame);
        game->RunFrame(Frame);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    ~BenchGame()
    {
        game.reset();
        fs::remove_all(directory);
    }

    Game& Get() { return *game; }
    RopeSystemController& Line() { return *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem; }
    void WindRolls(int count) { game->WindRolls(count); }

private:
    fs::path directory;
    std::unique_ptr<Game> game;
};

// Counts the physics steps of the scene it is put in.
class StepCounter : public Component
{
public:
    long Steps = 0;

protected:
    void FixedUpdate() override { ++Steps; }
};

// The full ring's hour as bare arithmetic: the same rotation, payouts, roll winding and roll
// values as the game, with no engine, no objects, no menus and no labels, through the game's
// own formulas (gains, part values) and its roll value sum. The ring never changes during the
// hour, so every part shows the line's strands.
class BareLine
{
public:
    BareLine(float rotatingSpeed, const std::vector<int>& levels) : speed(rotatingSpeed), levels(levels)
    {
        using D = GameConfigManager::Defaults;
        moneyPointGain = {{D::ExponentialMoneyPointGain, D::IncrementalMoneyPointGain, D::BaseMoneyPointGain},
                          D::IncomeMultiplierMoneyPointGain};
        rollPartGain = {{D::ExponentialRollPartGain, D::IncrementalRollPartGain, D::BaseRollPartGain},
                        D::IncomeMultiplierRollPartGain};
    }

    double Money = 15.0;
    double RollsValue = 0.0;
    int RollCount() const { return static_cast<int>(rolls.size()); }

    // One physics step, in the game's order: the output reel, the ring, then the speed.
    void Step()
    {
        constexpr float stepTime = Clock::FixedStep;
        const float amount = stepTime * speed * multiplier;
        TurnOutputReel(amount);
        ringRotation += amount;
        if (ringRotation > InputReelGroup::PayoutRotation)
        {
            Money = Money + Utility::Formulas::SumOfGains(moneyPointGain, levels, IncomeLevel);
            ringRotation = 0.0f;
        }
        multiplier = MoveTowards(multiplier, GameConfigManager::Defaults::IdleRotatingSpeedMultiplier,
                                 RopeSystemController::SpeedMultiplierDecay * stepTime);
    }

private:
    static constexpr int IncomeLevel = 0;
    static constexpr int LineLength = 10;

    struct Roll
    {
        std::array<double, CustomRoll::MaxParts> Parts{};
        int PartCount = 0;
        int ActiveIndex = 0;
        bool IsFilled = false;
    };

    void TurnOutputReel(float amount)
    {
        if (rollRotation > OutputReelController::FirstRollRotation && rolls.empty())
            AddRoll();
        rollRotation += amount * OutputReelController::RollSpeedFactor;
        if (rollRotation > OutputReelController::PartRotation)
        {
            rollRotation = 0.0f;
            if (rolls.empty())
                AddRoll();
            const int n = RollCount();
            for (int i = std::max(0, n - LineLength); i < n; ++i)
                AddPart(rolls[static_cast<std::size_t>(i)]);
            if (rolls.back().IsFilled)
                AddRoll();
        }
        RollsValue = rollsValue.Total(RollCount(), std::max(0, RollCount() - LineLength), IncomeLevel,
                                      [this](int i) { return RollValue(rolls[static_cast<std::size_t>(i)]); });
    }

    void AddRoll()
    {
        rolls.emplace_back();
        AddPart(rolls.back());
    }

    void AddPart(Roll& roll) const
    {
        const double part = Utility::Formulas::SumOfGains(rollPartGain, levels, IncomeLevel);
        if (roll.PartCount < CustomRoll::MaxParts)
            roll.Parts[static_cast<std::size_t>(roll.PartCount++)] = part;
        else
            roll.Parts[static_cast<std::size_t>(roll.ActiveIndex % CustomRoll::MaxParts)] = part;
        ++roll.ActiveIndex;
        roll.IsFilled = roll.IsFilled || roll.PartCount == CustomRoll::MaxParts;
    }

    static double RollValue(const Roll& roll)
    {
        double value = 0.0;
        for (int part = 0; part < roll.PartCount; ++part)
            value += roll.Parts[static_cast<std::size_t>(part)];
        return value;
    }

    float speed;
    std::vector<int> levels;
    Utility::Formulas::GainTerms moneyPointGain;
    Utility::Formulas::GainTerms rollPartGain;
    float multiplier = 0.0f;
    float ringRotation = 0.0f;
    float rollRotation = 0.0f;
    std::vector<Roll> rolls;
    RollValueSum rollsValue;
};

// One frame of exactly one physics step (0.02 s) of a full ring of twelve reels turning at
// full speed, with 500 rolls on the output reel.
void BM_PhysicsStepFullRing500Rolls(benchmark::State& state)
{
    BenchGame game;
    game.WindRolls(500);
    GlobalVariables::IsAutoClickActive = true;
    for (auto _ : state)
        game.Get().RunFrame(0.02);
    GlobalVariables::IsAutoClickActive = false;
    state.counters["rolls"] = game.Line().RollCount();
}
// A bounded number of steps, so the rolls stay near 500 (each step winds a little more).
BENCHMARK(BM_PhysicsStepFullRing500Rolls)->Iterations(5000);

// Idle frames of 1/60 s of a full ring with 500 rolls: the heap allocations of the frames in
// which nothing is created or destroyed (a steady frame: no object made or destroyed, no
// analytics record sent or written) and of those in which something is.
void BM_IdleFrameAllocations500Rolls(benchmark::State& state)
{
    BenchGame game;
    game.WindRolls(500);
    // Past the first frames' one-time work (a hook's first call, labels' first texts).
    for (int i = 0; i < 600; ++i)
        game.Get().RunFrame(Frame);
    const Scene& scene = game.Get().GetEngine().ActiveScene();
    const AnalyticsLog& analytics = AnalyticsLog::GetInstance();
    // What a frame makes: objects, analytics records, analytics batches written.
    const auto made = [&] {
        return std::tuple(scene.ObjectCount(), analytics.SentCount(), analytics.BatchCount());
    };
    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t otherFrames = 0;
    std::uint64_t otherAllocations = 0;
    for (auto _ : state)
    {
        const auto madeBefore = made();
        const std::uint64_t before = AllocationCount::Now();
        game.Get().RunFrame(Frame);
        const std::uint64_t allocations = AllocationCount::Now() - before;
        if (made() == madeBefore)
        {
            ++steadyFrames;
            steadyAllocations += allocations;
        }
        else
        {
            ++otherFrames;
            otherAllocations += allocations;
        }
    }
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["allocs_per_other_frame"] =
        otherFrames > 0 ? static_cast<double>(otherAllocations) / static_cast<double>(otherFrames) : 0.0;
}
BENCHMARK(BM_IdleFrameAllocations500Rolls)->Iterations(20000);

// The heap allocations of winding one more part onto the newest roll of a full ring's reel
// (once the roll is full, each new part replaces its oldest: the same rope's part is wound
// again in its object), with 500 rolls waiting.
void BM_RollPartAllocations(benchmark::State& state)
{
    BenchGame game;
    game.WindRolls(500);
    const std::vector<std::shared_ptr<Material>> materials = game.Line().GetCurrentMaterials();
    CustomRoll& roll = *game.Line().MOutputReelController->Rolls.back();
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = AllocationCount::Now();
        roll.AddFill();
        allocations += AllocationCount::Now() - before;
    }
    state.counters["allocs_per_part"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_RollPartAllocations);

// The heap a waiting roll holds: what the process has allocated and not freed, per roll, as
// 10,000 more rolls pile up on a full ring's bar (glibc's count of bytes in use).
void BM_WaitingRollMemory(benchmark::State& state)
{
    constexpr int piled = 10000;
    double bytesPerRoll = 0.0;
    for (auto _ : state)
    {
        BenchGame game;
        game.WindRolls(1000);
        const std::size_t before = ::mallinfo2().uordblks;
        game.WindRolls(1000 + piled);
        const std::size_t after = ::mallinfo2().uordblks;
        bytesPerRoll = (static_cast<double>(after) - static_cast<double>(before)) / piled;
    }
    state.counters["bytes_per_roll"] = bytesPerRoll;
}
BENCHMARK(BM_WaitingRollMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// An hour of game time of a full ring at twenty times the default speed, nobody selling: the
// rolls pile up to about 1,500. Beside it the same hour as bare arithmetic, in the same run:
// five times, around the game's hour, and the median taken, since a machine's speed drifts
// more between two moments than the bare hour lasts. The time reported is the game's hour;
// the counters give the bare hour and the ratio, and whether both ended with the same money
// and roll value to the bit.
void BM_FullRingHour(benchmark::State& state)
{
    constexpr float speed = 3500.0f;
    constexpr int hourFrames = 3600 * 60;
    std::vector<int> levels;
    for (int reel = 0; reel < FullRing; ++reel)
        levels.push_back(ReelLevel(reel));
    for (auto _ : state)
    {
        BenchGame game({"DefaultRotatingSpeed=3500"});
        StepCounter& counter = game.Get().GetEngine().ActiveScene().CreateGameObject("Steps").AddComponent<StepCounter>();
        const double moneyBefore = CoinManager::Instance->Money;
        // The line's first step comes with the frame that starts the counter.
        const auto bareHour = [&](long steps) {
            const auto start = std::chrono::steady_clock::now();
            BareLine bare(speed, levels);
            bare.Money = moneyBefore;
            for (long step = 0; step < steps; ++step)
                bare.Step();
            benchmark::DoNotOptimize(bare.Money);
            return std::pair(Seconds(std::chrono::steady_clock::now() - start).count(), bare);
        };
        constexpr long stepsInAnHour = 3600 * 50;
        std::vector<double> bareSeconds;
        for (int i = 0; i < 3; ++i)
            bareSeconds.push_back(bareHour(stepsInAnHour).first);

        const auto gameStart = std::chrono::steady_clock::now();
        for (int frame = 0; frame < hourFrames; ++frame)
            game.Get().RunFrame(Frame);
        const Seconds gameHour = std::chrono::steady_clock::now() - gameStart;

        const auto [lastSeconds, bare] = bareHour(counter.Steps);
        bareSeconds.push_back(lastSeconds);
        bareSeconds.push_back(bareHour(counter.Steps).first);
        std::ranges::sort(bareSeconds);
        const double bareMedian = bareSeconds[bareSeconds.size() / 2];

        state.SetIterationTime(gameHour.count());
        state.counters["bare_ms"] = bareMedian * 1000.0;
        state.counters["ratio"] = gameHour.count() / bareMedian;
        state.counters["rolls"] = game.Line().RollCount();
        state.counters["same_money"] = bare.Money == CoinManager::Instance->Money &&
                                       bare.RollsValue == game.Line().MOutputReelController->CalculateMoney();
    }
}
BENCHMARK(BM_FullRingHour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One save of a twelve-reel layout to a real file: JSON, temporary file, fsync, rename.
void BM_LayoutSave(benchmark::State& state)
{
    BenchGame game;
    const DataRopeSystem record = game.Line().BuildSaveRecord();
    for (auto _ : state)
        Utility::SaveSystem::SaveInputReels(0, record);
}
BENCHMARK(BM_LayoutSave);
} // namespace
