#pragma once

#include <typeinfo>

#include "engine/core/Component.h"

class GameObject;

namespace SceneSingletons
{
// One error line: a second live component of `kind` (on `second`) while the one on `first`
// still lives.
void LogSecondInstance(const std::type_info& kind, const GameObject& first, const GameObject& second);
} // namespace SceneSingletons

// A component of which a scene holds one, reached by the others through `T::Instance`: the
// one whose Awake ran last, until its OnDestroy. A second live one is a fault of the scene's
// building (two managers would each believe they own the money, the line or the menu), so its
// Awake logs an error line naming the class and both objects; the newer one is then the
// instance. A class that overrides Awake or OnDestroy calls these. `Base` is the component
// class it derives from, where that is not Component itself.
template <class T, class Base = Component>
class SceneSingleton : public Base
{
public:
    static inline T* Instance = nullptr;

protected:
    void Awake() override
    {
        if (Instance != nullptr && Instance != this)
            SceneSingletons::LogSecondInstance(typeid(T), Instance->GetGameObject(), this->GetGameObject());
        Instance = static_cast<T*>(this);
    }
    void OnDestroy() override
    {
        if (Instance == this)
            Instance = nullptr;
    }
};
