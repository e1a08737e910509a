#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

class IPointerReceiver;

// Owns the clock, the routines and the loaded scene, and runs frames. One frame, in order:
//   input events -> fixed steps (FixedUpdate every 0.02 s of accumulated game time, at most
//   MaxFixedStepsPerFrame of them) -> Update -> routines resumed -> LateUpdate ->
//   end-of-frame destruction -> a requested scene load.
// Starts run before the fixed steps and again before Update. The driver renders after
// RunFrame returns. Nothing here reads a system clock: the caller passes each frame's length.
class Engine
{
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // A frame runs at most this many physics steps (one third of a second of them); time
    // beyond that is dropped rather than caught up.
    static constexpr int MaxFixedStepsPerFrame = 16;

    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    RoutineScheduler& Routines() { return routines; }

    // Names a scene that LoadScene can build. The builder runs inside a construction scope.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Replaces the loaded scene by a fresh build of the named one; objects marked
    // DontDestroyOnLoad move over. Between frames it loads at once; asked during a frame, it
    // loads when that frame ends. An unknown name logs an error and changes nothing.
    void LoadScene(const std::string& name);
    bool HasScene() const { return scene != nullptr; }
    Scene& ActiveScene() { return *scene; }

    // Queues a pointer event for the input phase of the next frame.
    void QueuePointer(PointerEvent event) { pointerQueue.push_back(event); }
    void AddPointerReceiver(IPointerReceiver& receiver);
    void RemovePointerReceiver(IPointerReceiver& receiver);

    // Runs one frame that took `realDeltaSeconds` of real time.
    void RunFrame(double realDeltaSeconds);

private:
    void DispatchPointers();
    void RunFixedSteps();
    void BuildScene(std::string name);

    Clock clock;
    RoutineScheduler routines{clock};
    std::map<std::string, SceneBuilder, std::less<>> builders;
    // Declared after the scheduler: the scene (and its components' routines) goes first.
    std::unique_ptr<Scene> scene;
    std::vector<PointerEvent> pointerQueue;
    std::vector<IPointerReceiver*> pointerReceivers;
    std::optional<std::string> pendingLoad;
    double fixedAccumulator = 0.0;
    bool inFrame = false;
};
