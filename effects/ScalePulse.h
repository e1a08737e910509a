#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Transform;

// What ScaleUp and ScaleUpDown share: each time the object is shown its scale restarts from
// DefaultScale and the routine IScale runs; when hidden it returns to DefaultScale. Steps
// move the scale vector by at most Speed x frame time, measured as a 3D distance.
class ScalePulse : public Component
{
public:
    Transform* MTransform = nullptr;
    float DefaultScale;
    float ScaleTo;
    float Speed;

protected:
    ScalePulse(float defaultScale, float scaleTo, float speed)
        : DefaultScale(defaultScale), ScaleTo(scaleTo), Speed(speed)
    {
    }

    void OnEnable() override;
    void OnDisable() override;

    virtual Routine IScale() = 0;
};
