#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "scene/PressTargets.h"

class DiskDataFiles;
class AudioDevice;
class Haptics;
class UrlOpener;
class IPrefsStore;

// One running game: the platform services over the data directory, the remote
// configuration as the publisher SDK starts it, and the engine with the main scene loaded.
// Drivers run its frames.
class Game
{
public:
    // The game on the options' data directory (which must be given). With devices, sound and rumble go to the
    // machine's (when it has them); without, both are silent, as in headless runs and tests.
    // Nothing, with `problem` set to what the player is to be told, when the directory is
    // not this game's to play: another game holds it, or a link stands at its preference
    // database. Nothing there has been read or changed then.
    static std::unique_ptr<Game> Open(const CommandLine& options, bool withDevices, std::string& problem);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    Engine& GetEngine() { return *engine; }
    // The loaded main screen's pressable widgets.
    const PressTargets& Targets() const { return targets; }
    // One frame; with --knitting, the first frame after start-up switches to the knitting view.
    void RunFrame(double realDeltaSeconds);
    // The game goes to the background (every component told, the preferences checkpointed)
    // and comes back, as a phone switching apps; in between, MoveCalendar moves the calendar
    // time the game sees by `seconds` (negative: a clock set back).
    void GoToBackground();
    void ComeBack();
    void MoveCalendar(std::int64_t seconds);
    // Winds rolls on the active line's bar until `count` wait there, each part in the ring's
    // colours and valued as the line values it (--wind-rolls, the benchmarks). After start-up.
    void WindRolls(int count);

    static constexpr const char* PrefsFileName = "prefs.db";

private:
    Game(const CommandLine& options, bool withDevices, std::unique_ptr<DiskDataFiles> dataFiles);

    // The calendar time the game sees: the system clock's, moved by --away; headless, it
    // runs on the virtual clock from the launch, as every other clock there does, but never
    // ahead of the moved system clock.
    std::int64_t WallSeconds() const;
    // Moves the calendar time so that start-up sees `away` seconds since the stored
    // last-seen time.
    void ShiftWallClock(std::int64_t away);

    std::unique_ptr<DiskDataFiles> files;
    std::unique_ptr<IPrefsStore> prefs;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<UrlOpener> links;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Services::Scope> services;
    PressTargets targets;
    bool startInKnitting = false;
    // --wind-rolls, wound once start-up has finished.
    int rollsToWind = 0;
    bool headless = false;
    // Seconds added to the system clock, and its moved time at the launch.
    std::int64_t wallShift = 0;
    std::int64_t launchWallSeconds = 0;
    // Headless, the system clock as a trip to the background began, until it is back: the
    // trip then moves the calendar by exactly the script's seconds, however long the going
    // and coming back take on a busy machine.
    std::optional<std::int64_t> systemSecondsAway;
    // Last, so it is destroyed first: the scene still uses the services on its way out.
    std::unique_ptr<Engine> engine;
};
