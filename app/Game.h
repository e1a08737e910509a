#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"

class DiskDataFiles;
class Haptics;
class IPrefsStore;

// One running game: the platform services over the data directory, the remote
// configuration as the publisher SDK starts it, and the engine with the main scene loaded.
// Drivers run its frames.
class Game
{
public:
    explicit Game(const CommandLine& options);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    Engine& GetEngine() { return *engine; }
    void RunFrame(double realDeltaSeconds) { engine->RunFrame(realDeltaSeconds); }

    static constexpr const char* PrefsFileName = "prefs.db";

private:
    std::unique_ptr<DiskDataFiles> files;
    std::unique_ptr<IPrefsStore> prefs;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Services::Scope> services;
    // Last, so it is destroyed first: the scene still uses the services on its way out.
    std::unique_ptr<Engine> engine;
};
