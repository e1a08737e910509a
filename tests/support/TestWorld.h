#pragma once

#include <string>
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
