#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;
class Transform;

// A floating text in the world (the money a payout earns): still for a quarter second, then
// rising along its own up axis while it fades out. Gone 2 s after it starts.
class FX_Text : public Component
{
public:
    static constexpr float StillSeconds = 0.25f;
    static constexpr float RiseSpeed = 1.25f;
    static constexpr float FadeSpeed = 4.0f;

    Transform* mTransfrom = nullptr;
    Text* Txt = nullptr;
    // Real time since start-up at creation.
    float StartTime = 0.0f;

    void Initialize(const std::string& text);

protected:
    void Update() override;
};
