/*
 * Moves and shrinks the effect a little each frame, scaled by the frame time; Update relies on the
 * transform that Initialize stores.
 */
#include "effects/FX_Upgrade.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

void FX_Upgrade::Initialize()
{
    mTransfrom = &GetTransform();
}

void FX_Upgrade::Update()
{
    const float deltaTime = Time().DeltaTime();
    if (Rotator != nullptr)
        Rotator->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), SpinSpeed * deltaTime);
    // World space keeps the climb vertical however the object is turned.
    mTransfrom->Translate({0.0f, RiseSpeed * deltaTime, 0.0f}, eSpace::WORLD);
    for (Transform* target : Targets)
    {
        // The x scale decides for all three axes; from 1 it reaches 0 in 0.04 s.
        if (target->LocalScale().x > 0.0f)
            target->SetLocalScale(target->LocalScale() - glm::vec3(ShrinkSpeed * deltaTime));
        else
            target->SetLocalScale(glm::vec3(0.0f));
    }
}
