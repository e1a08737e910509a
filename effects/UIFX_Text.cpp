/*
 * Initialize sets the words, notes the start and schedules the destruction; Update then moves and
 * fades the text each frame.
 */
#include "effects/UIFX_Text.h"

#include "effects/FactoryEffect.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

void UIFX_Text::Initialize(const std::string& text)
{
    mTransfrom = &GetTransform();
    Txt->Value = text;
    StartTime = Time().RealtimeSinceStartup();
    GetScene().Destroy(GetGameObject(), FactoryEffect::EffectSeconds);
}

void UIFX_Text::Update()
{
    // Until Initialize has run there is neither a transform to move nor a start time to measure
    // from.
    if (mTransfrom == nullptr)
        return;
    const float deltaTime = Time().DeltaTime();
    // Canvas y grows downward: up on the screen is minus y.
    mTransfrom->Translate({0.0f, -RiseSpeed * deltaTime, 0.0f});
    // An opaque text loses 2 of alpha per second, so at normal speed it is invisible about 1.25 s
    // after the start.
    if (Time().RealtimeSinceStartup() - StartTime > FadeAfter)
        Txt->TextColor.a -= FadeSpeed * deltaTime;
}
