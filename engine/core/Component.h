#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

class Clock;
class GameObject;
class Scene;
class Transform;
struct RoutineState;

// A behaviour attached to a GameObject, which owns it. The engine calls the hooks in this
// order: Awake (once, the first time the object is active in the hierarchy; for objects
// built together, after the whole group exists), OnEnable (each time it becomes active),
// Start (once, before its first FixedUpdate or Update), then every frame FixedUpdate (per
// physics step), Update and LateUpdate while active, and OnWillRender before the frame is
// drawn (only in frames that are drawn), OnDisable when it becomes inactive, and OnDestroy
// when it is destroyed.
class Component : public Object
{
public:
    // The per-frame hooks, each walked on its own by the scene.
    enum eHook
    {
        FIXED_UPDATE,
        UPDATE,
        LATE_UPDATE,
        WILL_RENDER,
        HookCount,
    };

    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const Clock& Time() const;

    // Runs the routine at once up to its first wait, then the frame loop resumes it. The
    // routine stops when StopAllRoutines is called or the object becomes inactive. Starting
    // one on an inactive object logs an error and destroys the routine unrun.
    RoutineHandle StartRoutine(Routine routine);
    // Stops every routine this component started; none of them resumes again. A routine that
    // stops itself runs on to its next wait and is destroyed there.
    void StopAllRoutines();
    // True while one of this component's routines is executing (not merely waiting).
    bool IsRunningRoutine() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application is about to quit, or goes to the background (paused) and comes back:
    // the moment to finish what must not be lost with the process. Started components only.
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class Scene;

    // The per-frame hooks. A class overrides those it uses (an override may be public,
    // protected or private). The defaults tell the scene that the class has nothing to do in
    // that phase, and it stops calling them: so they are private, and an override cannot
    // call them and be dropped from the walk by accident.
    virtual void FixedUpdate() { ranDefaultHook = true; }
    virtual void Update() { ranDefaultHook = true; }
    virtual void LateUpdate() { ranDefaultHook = true; }
    // Before a frame is drawn, after its LateUpdate: work that only a picture needs (a
    // label's pose). A frame that nobody draws (every headless frame) never calls it.
    virtual void OnWillRender() { ranDefaultHook = true; }

    GameObject* gameObject = nullptr;
    bool isAwake = false;
    bool isEnabled = false;
    bool isStarted = false;
    // Waiting for its construction scope to close before it wakes.
    bool isConstructing = false;
    // A slot that is in no list.
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

    // Set by a default per-frame hook, read and cleared by the scene's walk.
    bool ranDefaultHook = false;
    // Position in each of the scene's hook walks, which it joins when it starts.
    std::array<std::size_t, HookCount> walkSlots{NoSlot, NoSlot, NoSlot, NoSlot};
    // Position in the scene's queue of components waiting for their Start, while queued.
    std::size_t startSlot = NoSlot;
    std::vector<std::weak_ptr<RoutineState>> routines;
};
