#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryDataFiles.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/Services.h"
#include "support/RecordingDataFiles.h"
#include "support/RecordingPrefsStore.h"
#include "support/StoreWrite.h"

// A small world for tests: in-memory platform services, a captured log, and an engine with
// an empty scene loaded, stepped by hand in frames of exactly 1/60 s. Every write that reaches
// the preference store or the data files through the services is noted, in order.
class TestWorld
{
public:
    static constexpr double Frame = 1.0 / 60.0;

    explicit TestWorld(NumberFormat numbers = NumberFormat("."), Haptics* haptics = nullptr)
        : services(Backends(recordingPrefs, recordingFiles, std::move(numbers), haptics))
    {
        engine.RegisterScene("Test", [](Scene&) {});
        engine.LoadScene("Test");
    }

    Scene& GetScene() { return engine.ActiveScene(); }
    GameObject& Create(const std::string& name, Transform* parent = nullptr)
    {
        return GetScene().CreateGameObject(name, parent);
    }
    void Step(int frames = 1, double seconds = Frame)
    {
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(seconds);
    }

    // Makes `write` on the stores themselves, as the game made it before a crash: a game
    // started again on the writes replayed up to some point is the game a crash there leaves.
    void Replay(const StoreWrite& write)
    {
        if (write.Kind == StoreWrite::eKind::COMMIT)
        {
            for (const StoreWrite& part : write.Parts)
                Replay(part);
        }
        else if (const int* whole = std::get_if<int>(&write.Value))
            prefs.SetInt(write.Name, *whole);
        else if (const double* real = std::get_if<double>(&write.Value))
            prefs.SetDouble(write.Name, *real);
        else if (write.Kind == StoreWrite::eKind::APPEND)
            files.Append(write.Name, std::get<std::string>(write.Value));
        else if (write.Kind == StoreWrite::eKind::RENAME)
            files.RenameIfAtLeast(write.Name, std::get<std::string>(write.Value), 0);
        else
            files.Write(write.Name, std::get<std::string>(write.Value));
    }

    LogCapture log;
    MemoryPrefsStore prefs;
    MemoryDataFiles files;
    // The writes to the two above made through the services (not those made on them directly).
    std::vector<StoreWrite> writes;
    // Which of those writes fail, as on a full disk: a file is then left as it was; a
    // preference is held by `prefs` (as the database holds it in memory) but not noted, so a
    // game started again on `writes` does not have it.
    StoreFault fault;

private:
    static Services::Backends Backends(IPrefsStore& prefs, IDataFiles& files, NumberFormat numbers, Haptics* haptics)
    {
        Services::Backends backends;
        backends.Prefs = &prefs;
        backends.Files = &files;
        backends.HapticsDevice = haptics;
        backends.Numbers = std::move(numbers);
        return backends;
    }

    RecordingPrefsStore recordingPrefs{prefs, writes, fault};
    RecordingDataFiles recordingFiles{files, writes, fault};
    Services::Scope services;

public:
    // Last, so the scene goes before the services it uses.
    Engine engine;
};
