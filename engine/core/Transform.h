#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;

// Which axes a rotation or translation is expressed in.
enum class eSpace
{
    SELF,
    WORLD,
};

// Position, rotation and scale of a GameObject, relative to its parent. The hierarchy is
// relational: the Scene owns every object, a Transform only points at its parent and children.
// Angles are degrees. Euler angles follow the usual game-engine order: a rotation about Z,
// then X, then Y; read back they lie in [0, 360).
class Transform
{
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner; }

    Transform* Parent() const { return parent; }
    const std::vector<Transform*>& Children() const { return children; }
    // Moves this object under `newParent` (nullptr: the scene root), keeping its world pose
    // when worldPositionStays is set. Refuses, with an error line, a parent that is this
    // object or one of its descendants.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // The direct child with this name, or nullptr.
    Transform* Find(std::string_view childName) const;

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 position)
    {
        localPosition = position;
        Moved();
    }
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat rotation)
    {
        localRotation = glm::normalize(rotation);
        Moved();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 scale)
    {
        localScale = scale;
        Moved();
    }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    // World scale, as the product of the scales up the hierarchy (exact without skew).
    glm::vec3 LossyScale() const;
    glm::mat4 LocalToWorldMatrix() const;

    // Rotates by Euler angles (degrees) about this object's own axes or the world's.
    void Rotate(glm::vec3 eulerDegrees, eSpace space = eSpace::SELF);
    void Rotate(glm::vec3 axis, float angleDegrees, eSpace space = eSpace::SELF);
    void Translate(glm::vec3 offset, eSpace space = eSpace::SELF);

    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;

    // Euler angles in degrees (Z, then X, then Y) to a rotation and back.
    static glm::quat EulerToQuaternion(glm::vec3 degrees);
    static glm::vec3 QuaternionToEuler(glm::quat rotation);

private:
    friend class Scene;

    bool IsSelfOrAncestorOf(const Transform* other) const;
    // After every change of this node's local pose or parent: what was worked out of its
    // world pose is stale, and so is every node's below it.
    void Moved()
    {
        rotationStamp = matrixStamp = 0;
        if (!children.empty())
            ++HierarchyEpoch;
    }

    // World poses are worked out from the root down and kept: a kept one holds while its stamp
    // equals the epoch, which moves on whenever a node that has children moves (a leaf that
    // moves forgets only its own). A ring of reels turning every step thus works out its
    // turning parent's world pose once per step, not once per reel. Main thread only.
    static inline std::uint64_t HierarchyEpoch = 1;

    GameObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable std::uint64_t rotationStamp = 0;
    mutable std::uint64_t matrixStamp = 0;
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 worldMatrix{1.0f};
};
