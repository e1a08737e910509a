#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;
class Transform;

// A floating text on the screen ("AD IS NOT READY!"): rising from its first frame, fading
// after three quarters of a second. Gone 2 s after it starts.
class UIFX_Text : public Component
{
public:
    // Canvas pixels per second.
    static constexpr float RiseSpeed = 400.0f;
    static constexpr float FadeAfter = 0.75f;
    static constexpr float FadeSpeed = 2.0f;

    float StartTime = 0.0f;
    Transform* mTransfrom = nullptr;
    Text* Txt = nullptr;

    void Initialize(const std::string& text);

protected:
    void Update() override;
};
