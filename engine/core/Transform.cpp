#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace
{
const glm::quat Identity(1.0f, 0.0f, 0.0f, 0.0f);

// Also snaps away the float noise of the conversion (a ten-thousandth of a degree), so that
// angles set as whole or simple values read back as set.
float WrapDegrees(float degrees)
{
    degrees = std::round(degrees * 10000.0f) / 10000.0f;
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // fmod of a value just below 0 can come back as exactly 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::vec3 SafeDivide(glm::vec3 a, glm::vec3 b)
{
    auto divide = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}
} // namespace

glm::quat Transform::EulerToQuaternion(glm::vec3 degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 Transform::QuaternionToEuler(glm::quat rotation)
{
    // For R = Ry * Rx * Rz: r12 = -sin x, r02 / r22 = tan y, r10 / r11 = tan z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const auto r = [&m](int row, int column) { return m[column][row]; };
    const float sinX = std::clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f)
    {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    }
    else
    {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

bool Transform::IsSelfOrAncestorOf(const Transform* other) const
{
    for (; other != nullptr; other = other->parent)
    {
        if (other == this)
            return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent)
        return;
    if (IsSelfOrAncestorOf(newParent))
    {
        Log::Error("SetParent refused: '" + newParent->owner.GetName() + "' is '" + owner.GetName() +
                   "' itself or one of its children");
        return;
    }
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    if (parent != nullptr)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent != nullptr)
        parent->children.push_back(this);
    // The world poses of this node and everything below it change with the parent.
    Moved();

    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLocalScale(parent != nullptr ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    }
    owner.GetScene().OnHierarchyChanged(owner);
}

Transform* Transform::Find(std::string_view childName) const
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [childName](Transform* child) { return child->owner.GetName() == childName; });
    return found == children.end() ? nullptr : *found;
}

glm::vec3 Transform::LocalEulerAngles() const
{
    return QuaternionToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees)
{
    localRotation = EulerToQuaternion(degrees);
    Moved();
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    if (matrixStamp == HierarchyEpoch)
        return worldMatrix;
    glm::mat4 local = glm::mat4_cast(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    worldMatrix = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
    matrixStamp = HierarchyEpoch;
    return worldMatrix;
}

glm::vec3 Transform::Position() const
{
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 position)
{
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const
{
    if (rotationStamp == HierarchyEpoch)
        return worldRotation;
    if (parent == nullptr)
        worldRotation = localRotation;
    else if (localRotation == Identity)
        // A node that only carries its children (no rotation of its own, as most parents
        // are) passes the rotation above it on as it is.
        worldRotation = parent->Rotation();
    else
        worldRotation = glm::normalize(parent->Rotation() * localRotation);
    rotationStamp = HierarchyEpoch;
    return worldRotation;
}

void Transform::SetRotation(glm::quat rotation)
{
    localRotation =
        glm::normalize(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
    Moved();
}

glm::vec3 Transform::LossyScale() const
{
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

void Transform::Rotate(glm::vec3 eulerDegrees, eSpace space)
{
    const glm::quat delta = EulerToQuaternion(eulerDegrees);
    if (space == eSpace::SELF)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(glm::vec3 axis, float angleDegrees, eSpace space)
{
    const glm::quat delta = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (space == eSpace::SELF)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Translate(glm::vec3 offset, eSpace space)
{
    if (space == eSpace::SELF)
        SetPosition(Position() + Rotation() * offset);
    else
        SetPosition(Position() + offset);
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const
{
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}
