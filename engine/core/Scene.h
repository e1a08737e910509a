#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Component;
class Engine;
class Template;
class Transform;

// Owns every GameObject of one loaded scene and calls their components' hooks in the phases
// the Engine drives. Structural changes made while a phase walks the components (creating,
// destroying, activating) are safe: new components join from their first Start, destroyed
// ones are skipped from the moment they go.
//
// A frame costs what its components do: each per-frame hook has its own walk, which a
// component joins when it starts (in the order components start) and leaves for good the
// first time it is called there if its class does not override that hook (most components,
// a roll part's for instance, have no per-frame hook at all).
// Destroying an object costs its own subtree; no step of a frame that creates and destroys
// nothing allocates.
class Scene
{
public:
    Scene(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object: OnDisable for the active ones, then OnDestroy.
    ~Scene();

    Engine& GetEngine() const { return engine; }
    const std::string& Name() const { return name; }

    // A new, empty, active object under `parent` (nullptr: a root object).
    GameObject& CreateGameObject(std::string objectName, Transform* parent = nullptr);
    // Builds a new hierarchy from a template at a world position and rotation under `parent`.
    // Its components wake (Awake, then OnEnable) once the whole hierarchy exists.
    GameObject& Instantiate(const Template& from, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame in which `delaySeconds`
    // of game time have passed (0: the end of this frame).
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    // Destroys the object and its children now. An object whose routine is executing at this
    // moment cannot be destroyed under it: that call logs an error and destroys it at the end
    // of the frame instead.
    void DestroyImmediate(GameObject& object);
    // Keeps a root object (and its children) alive when another scene is loaded.
    void DontDestroyOnLoad(GameObject& object);
    // Calls OnApplicationQuit / OnApplicationPause on every started, enabled component.
    void BroadcastApplicationQuit();
    void BroadcastApplicationPause(bool paused);

    // Calls OnWillRender on every started, enabled component that has one: whoever draws
    // the scene calls this once before drawing a frame.
    void RunWillRender();

    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects.size() - vacantObjectSlots; }

    // While one is open, components added to this scene wait; when the outermost closes they
    // all Awake, then all OnEnable (those on active objects). Instantiate and scene loading
    // open one around their builders.
    class ConstructionScope
    {
    public:
        explicit ConstructionScope(Scene& scene) : scene(scene) { ++scene.constructionDepth; }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        ~ConstructionScope() { scene.EndConstruction(); }

    private:
        Scene& scene;
    };

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    struct PendingDestroy
    {
        Ref<GameObject> Object;
        double AtGameTime = 0.0;
    };

    // The components one per-frame hook is called on, in creation order. A component that
    // goes leaves a null slot, swept out once the walk is over and enough slots are vacant,
    // so a departure costs O(1) and the sweep is shared among many.
    struct HookWalk
    {
        std::vector<Component*> Members;
        std::size_t VacantSlots = 0;
    };

    // From GameObject and Transform.
    void OnComponentAdded(Component& component);
    void OnHierarchyChanged(GameObject& object);

    // Frame phases, from Engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue(double gameTime);
    // Scene loading, from Engine: takes over the kept objects of the scene being replaced.
    void AdoptKeptObjects(Scene& previous);

    void EndConstruction();
    void Wake(const std::vector<Component*>& waking);
    void Disable(Component& component);
    template <class Hook> void RunPhase(Component::eHook which, Hook hook);
    template <class Hook> void Broadcast(Hook hook);
    void Unregister(Component& component);
    void Register(Component& component);
    // Puts a component that has not started in the queue of the next RunStarts, once.
    void QueueStart(Component& component);
    void Leave(HookWalk& walk, Component::eHook which, std::size_t slot);
    void CompactWalks();
    // Takes the object out of `objects`, leaving its slot vacant; the caller destroys it.
    std::unique_ptr<GameObject> Release(GameObject& object);
    void CompactObjects();

    Engine& engine;
    std::string name;
    // In creation order; a destroyed object leaves a null slot until the next sweep.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::size_t vacantObjectSlots = 0;
    std::array<HookWalk, Component::HookCount> walks;
    int walkingDepth = 0;
    // Components waiting for their Start, and the batch RunStarts is starting.
    std::vector<Component*> pendingStart;
    std::vector<Component*> starting;
    std::vector<Component*> constructed;
    int constructionDepth = 0;
    std::vector<PendingDestroy> destroyQueue;
};
