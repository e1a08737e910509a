#pragma once

#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/platform/SilentHaptics.h"
#include "flow/GameManager.h"
#include "production/InputReelController.h"
#include "flow/MainLevelManager.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "publisher/RemoteConfig.h"
#include "scene/MainScene.h"
#include "scene/SetupData.h"
#include "support/TestWorld.h"

// The main scene, started (state GAME, saves allowed), on in-memory services: the production
// line as the game runs it, with its parts at hand. A first game on the device; the tutorial
// is taken as done unless asked for, so that it hides nothing the test looks at.
class LineWorld
{
public:
    explicit LineWorld(bool withTutorial = false) : LineWorld(withTutorial, SetupData::BuiltIn(), {}) {}
    // The same on other set-up values and remote values.
    LineWorld(bool withTutorial, SetupData setup, RemoteConfig::Values remote)
    {
        if (!withTutorial)
            Utility::PrefUtility::SetIsTutorialDone(true);
        RemoteConfig::GetInstance().Activate(std::move(remote));
        GlobalVariables::Is2XActive = false;
        GlobalVariables::IsSpeedUp = false;
        GlobalVariables::IsAutoClickActive = false;
        world.engine.RegisterScene("Main", [setup = std::move(setup)](Scene& scene) { MainScene::Build(scene, setup); });
        world.engine.LoadScene("Main");
        world.Step(2);
    }
    ~LineWorld()
    {
        RemoteConfig::GetInstance().Activate({});
        GlobalVariables::Is2XActive = false;
        GlobalVariables::IsSpeedUp = false;
        GlobalVariables::IsAutoClickActive = false;
    }

    RopeSystemController& Line() { return *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem; }
    InputReelGroup& Ring() { return *Line().MInputReelGroup; }
    OutputReelController& Output() { return *Line().MOutputReelController; }

    void AddReels(const std::vector<int>& levels)
    {
        for (const int level : levels)
            Ring().AddInputReel(false, level);
    }
    std::vector<int> Levels() { return Line().GetCurrentRopeLevels(); }
    std::vector<float> Angles()
    {
        std::vector<float> angles;
        for (const auto* reel : Ring().Ropes)
            angles.push_back(std::round(reel->GetTransform().LocalEulerAngles().y * 1000.0f) / 1000.0f);
        return angles;
    }
    void Step(int frames = 1) { world.Step(frames); }

    // The game a crash leaves, started again: the stores as they were (`prefsBefore`,
    // `filesBefore`) with the first `count` of `writes` replayed on them, the main scene built
    // on them and its start-up run. No write fails from here on.
    void StartAgain(const MemoryPrefsStore& prefsBefore, const std::map<std::string, std::string, std::less<>>& filesBefore,
                    const std::vector<StoreWrite>& writes, std::size_t count)
    {
        world.fault = nullptr;
        world.engine.LoadScene("Test");
        world.prefs = prefsBefore;
        world.files.Files = filesBefore;
        for (std::size_t write = 0; write < count; ++write)
            world.Replay(writes[write]);
        world.engine.LoadScene("Main");
        Step(2);
    }

    // Declared first: the world's services point at it until the world is gone.
    SilentHaptics haptics;
    TestWorld world{NumberFormat("."), &haptics};
};
