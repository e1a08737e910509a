#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"

namespace
{
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectSubtree(child->GetGameObject(), out);
}
} // namespace

Scene::~Scene()
{
    for (GameObject* root : RootObjects())
        DestroyImmediate(*root);
}

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent)
{
    objects.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& created = *objects.back();
    created.sceneSlot = objects.size() - 1;
    if (parent != nullptr)
    {
        // A fresh object has no components yet, so this only links it and takes the parent's
        // active-in-hierarchy state.
        created.GetTransform().SetParent(parent, false);
    }
    return created;
}

GameObject& Scene::Instantiate(const Template& from, glm::vec3 position, glm::quat rotation, Transform* parent)
{
    ConstructionScope scope(*this);
    GameObject& root = CreateGameObject(from.Name(), parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    from.Build(root);
    return root;
}

void Scene::Destroy(GameObject& object, float delaySeconds)
{
    destroyQueue.push_back({Ref<GameObject>(object), engine.GetClock().GameTime() + std::max(0.0f, delaySeconds)});
}

void Scene::DestroyImmediate(GameObject& object)
{
    if (object.isDestroying)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);

    const bool routineRunning = std::any_of(subtree.begin(), subtree.end(), [](GameObject* member) {
        return std::any_of(member->components.begin(), member->components.end(),
                           [](const auto& c) { return c->IsRunningRoutine(); });
    });
    if (routineRunning)
    {
        Log::Error("DestroyImmediate of '" + object.GetName() +
                   "' from inside one of its own routines; use Destroy. It is destroyed at the end of the frame");
        Destroy(object);
        return;
    }

    for (GameObject* member : subtree)
        member->isDestroying = true;
    for (GameObject* member : subtree)
    {
        for (const auto& component : member->components)
            Disable(*component);
    }
    for (GameObject* member : subtree)
    {
        for (const auto& component : member->components)
        {
            component->StopAllRoutines();
            component->OnDestroy();
        }
    }
    for (GameObject* member : subtree)
    {
        for (const auto& component : member->components)
            Unregister(*component);
    }
    Transform& transform = object.GetTransform();
    if (transform.Parent() != nullptr)
        std::erase(transform.parent->children, &transform);
    transform.parent = nullptr;
    transform.Moved();

    // Take ownership out first: destructors must not run while `objects` is being rewritten.
    std::vector<std::unique_ptr<GameObject>> released;
    released.reserve(subtree.size());
    for (GameObject* member : subtree)
        released.push_back(Release(*member));
    CompactObjects();
    released.clear();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    ++vacantObjectSlots;
    return std::move(objects[object.sceneSlot]);
}

void Scene::CompactObjects()
{
    // Swept once half the slots are vacant, so each destruction pays O(1) of the sweep.
    if (vacantObjectSlots * 2 <= objects.size())
        return;
    std::erase(objects, nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->sceneSlot = i;
    vacantObjectSlots = 0;
}

void Scene::DontDestroyOnLoad(GameObject& object)
{
    if (object.GetTransform().Parent() != nullptr)
    {
        Log::Error("DontDestroyOnLoad refused for '" + object.GetName() + "': only root objects can be kept");
        return;
    }
    object.keepAcrossLoads = true;
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
    {
        if (object != nullptr && object->GetTransform().Parent() == nullptr)
            roots.push_back(object.get());
    }
    return roots;
}

void Scene::OnComponentAdded(Component& component)
{
    if (constructionDepth > 0)
    {
        component.isConstructing = true;
        constructed.push_back(&component);
        return;
    }
    if (component.GetGameObject().ActiveInHierarchy())
        Wake({&component});
}

void Scene::EndConstruction()
{
    if (--constructionDepth > 0)
        return;
    std::vector<Component*> waking = std::move(constructed);
    constructed.clear();
    // Those destroyed meanwhile left null slots; those on inactive objects wake when activated.
    std::erase_if(waking, [](Component* component) {
        if (component == nullptr)
            return true;
        component->isConstructing = false;
        return !component->GetGameObject().ActiveInHierarchy();
    });
    Wake(waking);
}

void Scene::Wake(const std::vector<Component*>& waking)
{
    // All Awake first, then all OnEnable, so that OnEnable can rely on its neighbours' Awake.
    // A hook may destroy or deactivate others; each call checks its component is still due.
    std::vector<Ref<Component>> refs(waking.begin(), waking.end());
    for (const auto& ref : refs)
    {
        Component* component = ref.Get();
        if (component != nullptr && !component->isAwake && component->GetGameObject().ActiveInHierarchy())
        {
            component->isAwake = true;
            component->Awake();
        }
    }
    for (const auto& ref : refs)
    {
        Component* component = ref.Get();
        if (component == nullptr || !component->isAwake || component->isEnabled ||
            !component->GetGameObject().ActiveInHierarchy())
            continue;
        component->isEnabled = true;
        component->OnEnable();
        if (!component->isStarted)
            QueueStart(*component);
    }
}

void Scene::Disable(Component& component)
{
    if (!component.isEnabled)
        return;
    component.isEnabled = false;
    component.StopAllRoutines();
    component.OnDisable();
}

void Scene::OnHierarchyChanged(GameObject& object)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Component*> enabling;
    std::vector<Component*> disabling;
    for (GameObject* member : subtree)
    {
        const Transform* parent = member->GetTransform().Parent();
        const bool active = member->activeSelf && (parent == nullptr || parent->GetGameObject().activeInHierarchy);
        if (active == member->activeInHierarchy)
            continue;
        member->activeInHierarchy = active;
        for (const auto& component : member->components)
        {
            if (component->isConstructing)
                continue;
            (active ? enabling : disabling).push_back(component.get());
        }
    }
    std::vector<Ref<Component>> toDisable(disabling.begin(), disabling.end());
    for (const auto& ref : toDisable)
    {
        if (Component* component = ref.Get())
            Disable(*component);
    }
    Wake(enabling);
}

void Scene::Register(Component& component)
{
    for (int which = 0; which < Component::HookCount; ++which)
    {
        HookWalk& walk = walks[static_cast<std::size_t>(which)];
        component.walkSlots[static_cast<std::size_t>(which)] = walk.Members.size();
        walk.Members.push_back(&component);
    }
}

void Scene::Unregister(Component& component)
{
    for (int which = 0; which < Component::HookCount; ++which)
    {
        HookWalk& walk = walks[static_cast<std::size_t>(which)];
        const std::size_t slot = component.walkSlots[static_cast<std::size_t>(which)];
        if (slot < walk.Members.size() && walk.Members[slot] == &component)
            Leave(walk, static_cast<Component::eHook>(which), slot);
    }
    // Only a component that has not started yet waits for its Start, and only one still
    // under construction for its wake.
    if (component.startSlot != Component::NoSlot)
    {
        // In the queue, or in the batch being started now.
        for (std::vector<Component*>* queue : {&pendingStart, &starting})
        {
            if (component.startSlot < queue->size() && (*queue)[component.startSlot] == &component)
                (*queue)[component.startSlot] = nullptr;
        }
        // Free to be queued by another scene (a kept object's, on a scene load).
        component.startSlot = Component::NoSlot;
    }
    if (component.isConstructing)
        std::replace(constructed.begin(), constructed.end(), &component, static_cast<Component*>(nullptr));
    if (walkingDepth == 0)
        CompactWalks();
}

void Scene::Leave(HookWalk& walk, Component::eHook which, std::size_t slot)
{
    walk.Members[slot]->walkSlots[which] = Component::NoSlot;
    walk.Members[slot] = nullptr;
    ++walk.VacantSlots;
}

void Scene::CompactWalks()
{
    for (int which = 0; which < Component::HookCount; ++which)
    {
        HookWalk& walk = walks[static_cast<std::size_t>(which)];
        // Swept once half the slots are vacant, so each departure pays O(1) of the sweep.
        if (walk.VacantSlots * 2 <= walk.Members.size())
            continue;
        std::erase(walk.Members, nullptr);
        for (std::size_t i = 0; i < walk.Members.size(); ++i)
            walk.Members[i]->walkSlots[static_cast<std::size_t>(which)] = i;
        walk.VacantSlots = 0;
    }
}

template <class Hook> void Scene::RunPhase(Component::eHook which, Hook hook)
{
    HookWalk& walk = walks[which];
    ++walkingDepth;
    // Components added during the walk wait for their Start and so for a later phase.
    const std::size_t count = walk.Members.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = walk.Members[i];
        if (component == nullptr || !component->isEnabled || !component->isStarted)
            continue;
        hook(*component);
        // The default hook ran: the class has nothing to do here, now or later. (A hook that
        // destroyed its own component left the slot empty.)
        if (walk.Members[i] == component && std::exchange(component->ranDefaultHook, false))
            Leave(walk, which, i);
    }
    if (--walkingDepth == 0)
        CompactWalks();
}

template <class Hook> void Scene::Broadcast(Hook hook)
{
    // A hook may create or destroy objects: walk handles to what exists now.
    std::vector<Ref<Component>> everyone;
    for (const auto& object : objects)
    {
        if (object == nullptr)
            continue;
        for (const auto& component : object->components)
            everyone.emplace_back(component.get());
    }
    for (const auto& ref : everyone)
    {
        Component* component = ref.Get();
        if (component != nullptr && component->isStarted && component->isEnabled)
            hook(*component);
    }
}

void Scene::BroadcastApplicationQuit()
{
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::BroadcastApplicationPause(bool paused)
{
    Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::QueueStart(Component& component)
{
    if (component.startSlot != Component::NoSlot)
        return;
    component.startSlot = pendingStart.size();
    pendingStart.push_back(&component);
}

void Scene::RunStarts()
{
    while (!pendingStart.empty())
    {
        // A Start may queue more (they start in the next round) or destroy components of this
        // batch (their slots are nulled then).
        std::swap(starting, pendingStart);
        for (std::size_t i = 0; i < starting.size(); ++i)
        {
            Component* component = starting[i];
            if (component == nullptr)
                continue;
            component->startSlot = Component::NoSlot;
            if (component->isStarted || !component->isEnabled)
                continue;
            component->isStarted = true;
            // Walked from its first frame on, after the components already walked. Those
            // that never start (on objects never activated) are never walked at all.
            Register(*component);
            component->Start();
        }
        starting.clear();
    }
}

void Scene::RunFixedUpdate()
{
    RunPhase(Component::FIXED_UPDATE, [](Component& component) { component.FixedUpdate(); });
}

void Scene::RunUpdate()
{
    RunPhase(Component::UPDATE, [](Component& component) { component.Update(); });
}

void Scene::RunLateUpdate()
{
    RunPhase(Component::LATE_UPDATE, [](Component& component) { component.LateUpdate(); });
}

void Scene::RunWillRender()
{
    RunPhase(Component::WILL_RENDER, [](Component& component) { component.OnWillRender(); });
}

void Scene::ProcessDestroyQueue(double gameTime)
{
    std::vector<Ref<GameObject>> due;
    std::erase_if(destroyQueue, [&](const PendingDestroy& pending) {
        if (!pending.Object)
            return true;
        if (pending.AtGameTime > gameTime + Clock::Tolerance)
            return false;
        due.push_back(pending.Object);
        return true;
    });
    for (const auto& object : due)
    {
        if (GameObject* alive = object.Get())
            DestroyImmediate(*alive);
    }
}

void Scene::AdoptKeptObjects(Scene& previous)
{
    std::vector<GameObject*> kept;
    for (GameObject* root : previous.RootObjects())
    {
        if (root->keepAcrossLoads)
            CollectSubtree(*root, kept);
    }
    // In creation order, as they were in the old scene.
    std::sort(kept.begin(), kept.end(), [](const GameObject* a, const GameObject* b) { return a->sceneSlot < b->sceneSlot; });
    for (GameObject* object : kept)
    {
        for (const auto& component : object->components)
        {
            previous.Unregister(*component);
            if (component->isStarted)
                Register(*component);
            else if (component->isEnabled)
                QueueStart(*component);
        }
        object->scene = this;
        objects.push_back(previous.Release(*object));
        object->sceneSlot = objects.size() - 1;
    }
    previous.CompactObjects();
}
