#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Scene;

// A named node of the scene: a Transform, an own active flag and the components it owns.
// Create one through Scene::CreateGameObject or Scene::Instantiate; the Scene owns it.
class GameObject : public Object
{
public:
    GameObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)), transform(*this) {}

    const std::string& GetName() const { return name; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }

    // The object's own flag, and whether it and all its parents are active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Runs OnEnable / OnDisable down the hierarchy for every object whose active-in-hierarchy
    // state changes; deactivation stops the routines of their components.
    void SetActive(bool active);

    // Creates a component on this object. Outside a Scene::ConstructionScope it wakes at once
    // (Awake, then OnEnable) if the object is active; inside one, when the scope closes.
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T on this object, or nullptr.
    template <class T> T* GetComponent() const
    {
        for (const auto& component : components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        }
        return nullptr;
    }

    // Every component of type T on this object and below it, depth first in sibling order.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy)
            return;
        for (const auto& component : components)
        {
            if (auto* match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
        }
        for (const Transform* child : transform.Children())
            child->GetGameObject().CollectInChildren(found, includeInactive);
    }

    Scene* scene;
    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool keepAcrossLoads = false;
    bool isDestroying = false;
    // Position in the scene's list of objects.
    std::size_t sceneSlot = 0;
};

// Sets the flag of an object the scene may leave unset: a null reference does nothing.
inline void SetActiveIfSet(GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}
