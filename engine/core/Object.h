#pragma once

#include <memory>

// Base of everything that lives in a scene and can die: game objects and components.
// Each one carries a life token; a Ref<T> watches it and reads as empty once the object is gone.
class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Expires when this object is destroyed; what Ref<T> watches.
    std::weak_ptr<const void> LifeToken() const { return life; }

private:
    std::shared_ptr<const void> life = std::make_shared<char>(0);
};
