#pragma once

#include <memory>

#include "engine/core/Object.h"

// A weak handle to a scene object or component that may die before the holder: the last
// popup, the shown rope, a reel. It reads as empty (nullptr, false) once the target is
// destroyed, so it can never dangle. Copyable; comparing two Refs compares their targets.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* target) : target(target)
    {
        if (target != nullptr)
            life = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}

    // The target, or nullptr once it has been destroyed (or if none was ever set).
    T* Get() const { return life.expired() ? nullptr : target; }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* target = nullptr;
    std::weak_ptr<const void> life;
};
