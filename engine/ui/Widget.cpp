/*
 * Works out a widget's rectangle from its transform, for hit-testing, and finds the canvas it
 * belongs to.
 */
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

Widget::Rect Widget::CanvasRect() const
{
    const glm::vec3 center = GetTransform().Position();
    const glm::vec3 scale = GetTransform().LossyScale();
    const glm::vec2 half = Size * glm::vec2(scale.x, scale.y) * 0.5f;
    const glm::vec2 middle(center.x, center.y);
    // The absolute value keeps Min below Max under a mirrored scale: size 100, scale -1 and centre
    // 200 give 150 to 250.
    return {middle - glm::abs(half), middle + glm::abs(half)};
}

Canvas* Widget::GetCanvas() const
{
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->Parent())
    {
        if (auto* canvas = node->GetGameObject().GetComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}
