/*
 * Drives frames and swaps scenes. RunFrame holds inFrame true from its first step to its last, so
 * a LoadScene called by game code in between only stores the name in pendingLoad, and BuildScene
 * runs once the destroy queue is done and the old scene's calls have returned. fixedAccumulator
 * carries game time left over from one frame's fixed steps into the next.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/IPointerReceiver.h"
#include "engine/platform/Log.h"

Engine::~Engine()
{
    // pointerReceivers is declared after scene and would be destroyed before it; resetting here
    // lets anything that dies with the scene still call RemovePointerReceiver.
    scene.reset();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder)
{
    builders[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(const std::string& name)
{
    if (!builders.contains(name))
    {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return;
    }
    if (inFrame)
        pendingLoad = name;
    else
        BuildScene(name);
}

void Engine::BuildScene(std::string name)
{
    // The new scene exists before the old one is dropped, so kept objects can move across and
    // survive the reset.
    auto next = std::make_unique<Scene>(*this, name);
    if (scene != nullptr)
        next->AdoptKeptObjects(*scene);
    scene.reset();
    scene = std::move(next);
    clock.MarkLevelLoaded();
    Scene::ConstructionScope scope(*scene);
    builders.find(name)->second(*scene);
}

void Engine::AddPointerReceiver(IPointerReceiver& receiver)
{
    if (std::find(pointerReceivers.begin(), pointerReceivers.end(), &receiver) == pointerReceivers.end())
        pointerReceivers.push_back(&receiver);
}

void Engine::RemovePointerReceiver(IPointerReceiver& receiver)
{
    std::erase(pointerReceivers, &receiver);
}

void Engine::RunFrame(double realDeltaSeconds)
{
    if (scene == nullptr)
        return;
    inFrame = true;
    clock.BeginFrame(realDeltaSeconds);
    DispatchPointers();
    scene->RunStarts();
    RunFixedSteps();
    scene->RunStarts();
    scene->RunUpdate();
    routines.ResumeDue();
    scene->RunLateUpdate();
    scene->ProcessDestroyQueue(clock.GameTime());
    inFrame = false;
    if (pendingLoad)
        BuildScene(*std::exchange(pendingLoad, std::nullopt));
}

void Engine::DispatchPointers()
{
    // Taking the queue first means an event queued by a receiver waits for the next frame.
    const std::vector<PointerEvent> events = std::move(pointerQueue);
    pointerQueue.clear();
    for (const PointerEvent& event : events)
    {
        // A receiver may unregister while handling an event: walk a sorted snapshot.
        std::vector<IPointerReceiver*> receivers = pointerReceivers;
        std::stable_sort(receivers.begin(), receivers.end(), [](const IPointerReceiver* a, const IPointerReceiver* b) {
            return a->PointerOrder() > b->PointerOrder();
        });
        for (IPointerReceiver* receiver : receivers)
        {
            // The pointer is looked up in the live list before it is used, since an earlier
            // receiver may have removed it.
            if (std::find(pointerReceivers.begin(), pointerReceivers.end(), receiver) != pointerReceivers.end() &&
                receiver->ReceivePointer(event))
                break;
        }
    }
}

void Engine::RunFixedSteps()
{
    fixedAccumulator += clock.PreciseDeltaTime();
    const double step = clock.FixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator + Clock::Tolerance >= step && steps < MaxFixedStepsPerFrame)
    {
        fixedAccumulator -= step;
        scene->RunFixedUpdate();
        ++steps;
    }
    // At the cap the rest is dropped: 0.5 s accumulated at 0.02 s a step runs 16 steps (0.32 s)
    // and discards 0.18 s.
    if (steps == MaxFixedStepsPerFrame)
        fixedAccumulator = 0.0;
}
