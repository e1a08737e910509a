#include "effects/RotationFixer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

void RotationFixer::SetText(const std::string& text)
{
    // Set every physics step with, most of the time, the text it already shows.
    if (TextLabel != nullptr && TextLabel->Value != text)
        TextLabel->Value = text;
}

void RotationFixer::OnWillRender()
{
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
