/*
 * Initialize sets the text, notes the start time and schedules the object's destruction; until it
 * has run, Update does nothing.
 */
#include "effects/FX_Text.h"

#include "effects/FactoryEffect.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

void FX_Text::Initialize(const std::string& text)
{
    mTransfrom = &GetTransform();
    Txt->Value = text;
    StartTime = Time().RealtimeSinceStartup();
    GetScene().Destroy(GetGameObject(), FactoryEffect::EffectSeconds);
}

void FX_Text::Update()
{
    if (mTransfrom == nullptr || Time().RealtimeSinceStartup() - StartTime <= StillSeconds)
        return;
    const float deltaTime = Time().DeltaTime();
    mTransfrom->Translate({0.0f, RiseSpeed * deltaTime, 0.0f});
    // At 4 per second, an alpha of 1 reaches 0 a quarter second after the rise begins.
    Txt->TextColor.a -= FadeSpeed * deltaTime;
}
