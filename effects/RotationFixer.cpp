#include "effects/RotationFixer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

void RotationFixer::SetText(const std::string& text)
{
    // Set every physics step with, most of the time, the text it already shows.
    if (TextLabel != nullptr && TextLabel->Value != text)
        TextLabel->Value = text;
}

void RotationFixer::Awake()
{
    restingPosition = GetTransform().LocalPosition();
}

void RotationFixer::OnWillRender()
{
    Transform& transform = GetTransform();
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Transform* circle = transform.Parent();
    if (DepthLift == 0.0f || circle == nullptr)
        return;
    // How far round to the back of its parent's circle the label is: 0 in front (toward +Z,
    // the camera), 1 behind.
    transform.SetLocalPosition(restingPosition);
    const glm::vec3 offset = transform.Position() - circle->Position();
    const float radius = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    if (radius <= 0.0f)
        return;
    const float back = (1.0f - offset.z / radius) * 0.5f;
    // The lift is along the world's up. In the parent's space that is the parent's rotation
    // and scale undone (nothing on the line is skewed), which spares inverting its matrix for
    // every label every frame; a parent shrunk to nothing (a reel growing into view) gets none.
    const glm::vec3 scale = circle->LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        return;
    const glm::vec3 lift = glm::inverse(circle->Rotation()) * glm::vec3(0.0f, DepthLift * back, 0.0f);
    transform.SetLocalPosition(restingPosition + lift / scale);
}
