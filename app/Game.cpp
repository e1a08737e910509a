#include "app/Game.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "economy/PrefUtility.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DiskDataFiles.h"
#include "engine/platform/IPrefsStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/MixerAudio.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/platform/SilentAudio.h"
#include "engine/platform/RecorderUrlOpener.h"
#include "engine/platform/SilentHaptics.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "engine/platform/TextFile.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/GestureAudio.h"
#include "engine/platform/WebHaptics.h"
#endif
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "publisher/RemoteConfig.h"
#include "scene/MainScene.h"
#include "scene/SetupData.h"

namespace
{
// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// What this run "fetched" for the remote configuration: the file's values, then the pairs on
// top. Nothing when the command line gives none (or only a file that cannot be used).
std::optional<RemoteConfig::Values> FetchedRemoteValues(const CommandLine& options)
{
    std::optional<RemoteConfig::Values> fetched;
    if (!options.RemoteFile.empty())
    {
        std::string problem;
        if (const auto text = TextFile::Read(options.RemoteFile, RemoteConfig::MaxFileBytes, problem))
            fetched = RemoteConfig::ParseValues(*text, options.RemoteFile);
        else
            Log::Error("Remote configuration file " + Log::Quoted(options.RemoteFile) + " is not read: " + problem);
    }
    for (const std::string& pair : options.Remote)
    {
        // Remote values are text; bytes that are not (which would also end up in the cache
        // file) are not quoted back either.
        if (!IsUtf8(pair))
        {
            Log::Error("A --remote pair is not UTF-8 text; ignored");
            continue;
        }
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0)
        {
            Log::Error("--remote " + Log::Quoted(pair) + " is not KEY=VALUE; ignored");
            continue;
        }
        if (!fetched)
            fetched.emplace();
        (*fetched)[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return fetched;
}

// The preference store the directory allows: written when this game owns the directory;
// otherwise the saved one read, and a new game's when there is none.
std::unique_ptr<IPrefsStore> OpenPrefs(DiskDataFiles& files)
{
    const std::string path = files.PathOf(Game::PrefsFileName);
    if (files.IsWritable())
    {
        std::string problem;
        if (auto store = SqlitePrefsStore::Open(path, problem))
            return store;
        // A game that cannot keep its preferences keeps nothing: a layout written beside
        // preferences that were not would no longer match them.
        files.KeepReadOnly("its preference database " + Log::Quoted(path) + " cannot be written: " + problem);
    }
    if (auto store = SqlitePrefsStore::OpenForReading(path))
        return store;
    return std::make_unique<MemoryPrefsStore>();
}
} // namespace

std::unique_ptr<Game> Game::Open(const CommandLine& options, bool withDevices, std::string& problem)
{
    auto files = std::make_unique<DiskDataFiles>(options.DataDir);
    const std::string unchanged = " This game has not started, and has changed nothing there.";
    if (files->Access() == DiskDataFiles::eAccess::HELD)
    {
        problem = "Another game is running on the data directory " + Log::Quoted(files->Directory()) +
                  ": close it, then start this one again." + unchanged;
        return nullptr;
    }
    if (files->IsLink(PrefsFileName))
    {
        problem = "The preference database " + Log::Quoted(files->PathOf(PrefsFileName)) +
                  " is a link, and the game follows no link there: put the database itself in its place." +
                  unchanged;
        return nullptr;
    }
    return std::unique_ptr<Game>(new Game(options, withDevices, std::move(files)));
}

Game::Game(const CommandLine& options, bool withDevices, std::unique_ptr<DiskDataFiles> dataFiles)
    : files(std::move(dataFiles)), prefs(OpenPrefs(*files)), startInKnitting(options.Knitting),
      rollsToWind(options.WindRolls), headless(options.Headless),
      launchWallSeconds(Services::SystemWallSeconds())
{
    files->RemoveStaleTemporaries();
    files->SetDurable(!options.ThrowawayDataDir);
    if (withDevices)
    {
#ifdef __EMSCRIPTEN__
        // Opened at the page's first gesture: see GestureAudio.
        audio = std::make_unique<GestureAudio>();
        haptics = WebHaptics::Open();
#else
        std::string problem;
        audio = MixerAudio::Open(problem);
        if (audio == nullptr)
            Log::Info("No audio device (" + problem + "); the game runs silent");
        haptics = SdlHaptics::Open();
#endif
        links = std::make_unique<SdlUrlOpener>();
    }
    if (audio == nullptr)
        audio = std::make_unique<SilentAudio>();
    if (haptics == nullptr)
        haptics = std::make_unique<SilentHaptics>();
    if (links == nullptr)
        links = std::make_unique<RecorderUrlOpener>();

    Services::Backends backends;
    backends.Prefs = prefs.get();
    backends.Files = files.get();
    backends.HapticsDevice = haptics.get();
    backends.Links = links.get();
    backends.Audio = audio.get();
    backends.Numbers = NumberFormat::FromSystemLocale();
    backends.WallClock = [this] { return WallSeconds(); };
    services = std::make_unique<Services::Scope>(std::move(backends));
    if (options.Away)
        ShiftWallClock(*options.Away);

    RemoteConfig::GetInstance().Start(*files, FetchedRemoteValues(options));

    const SetupData setup = SetupData::Find(AppPaths::ExecutableDirectory());
    engine = std::make_unique<Engine>();
    engine->RegisterScene(std::string(MainScene::Name),
                          [this, setup](Scene& scene) { targets = MainScene::Build(scene, setup); });
    engine->LoadScene(std::string(MainScene::Name));
}

void Game::RunFrame(double realDeltaSeconds)
{
    engine->RunFrame(realDeltaSeconds);
    if (GameManager::Instance == nullptr || !GameManager::Instance->IsSystemInitialized)
        return;
    if (rollsToWind > 0)
        WindRolls(std::exchange(rollsToWind, 0));
    if (startInKnitting)
    {
        startInKnitting = false;
        LevelSystem::MainLevelManager::Instance->ToKnittingSystem();
    }
}

void Game::GoToBackground()
{
    systemSecondsAway = Services::SystemWallSeconds();
    engine->ActiveScene().BroadcastApplicationPause(true);
    Services::Prefs().Checkpoint();
}

void Game::ComeBack()
{
    engine->ActiveScene().BroadcastApplicationPause(false);
    systemSecondsAway.reset();
}

void Game::MoveCalendar(std::int64_t seconds)
{
    wallShift += seconds;
    launchWallSeconds += seconds;
}

void Game::WindRolls(int count)
{
    OutputReelController& output = *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem->MOutputReelController;
    // Each turn passes the part rhythm once: every roll being wound takes a part in the
    // ring's colours, as the turning line gives them.
    constexpr float PartTurn = OutputReelController::PartRotation / OutputReelController::RollSpeedFactor + 4.0f;
    while (output.RollCount() < count)
        output.Rotate(PartTurn);
}

std::int64_t Game::WallSeconds() const
{
    if (!headless)
        return Services::SystemWallSeconds() + wallShift;
    // Never ahead of the machine's calendar: a run faster than real time would otherwise
    // store a last-seen time in the future, and the next real absence would go unpaid.
    const double played = engine != nullptr ? engine->GetClock().RealtimeSinceStartup() : 0.0;
    const std::int64_t system = systemSecondsAway.value_or(Services::SystemWallSeconds());
    return std::min(launchWallSeconds + static_cast<std::int64_t>(played), system + wallShift);
}

void Game::ShiftWallClock(std::int64_t away)
{
    const int lastSeen = Utility::PrefUtility::GetLastSeenTime();
    if (lastSeen < 0)
    {
        Log::Info("--away: no last-seen time is stored; the clock is left as it is");
        return;
    }
    // Far beyond any time the store can hold, and far from overflowing.
    constexpr std::int64_t farthest = std::int64_t{1} << 40;
    const std::int64_t wanted = Utility::PrefUtility::LastSeenEpoch + lastSeen + std::clamp(away, -farthest, farthest);
    wallShift = wanted - launchWallSeconds;
    launchWallSeconds = wanted;
}

Game::~Game()
{
    // Whatever quits the game (a script's quit, the end of its time, the window closed).
    if (engine->HasScene())
        engine->ActiveScene().BroadcastApplicationQuit();
    engine.reset();
    prefs->Checkpoint();
}
