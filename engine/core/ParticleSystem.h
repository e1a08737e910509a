#pragma once

#include "engine/core/Component.h"
#include "engine/core/Gradient.h"

// A burst of camera-facing particles. The game sets its colours; the renderer emits and
// draws them: Count particles at once when enabled, each living Lifetime seconds of game time,
// flying out at Speed, with a start colour drawn from StartColor and tinted over its life by
// ColorOverLifetime.
class ParticleSystem : public Component
{
public:
    int Count = 24;
    float Lifetime = 0.8f;
    float Speed = 2.0f;
    float Size = 0.12f;
    // Each particle's start colour is a random point of this gradient.
    Gradient StartColor;
    Gradient ColorOverLifetime;

    // Game time at which the burst began (when the system was last enabled).
    double StartTime() const { return startTime; }

protected:
    void OnEnable() override;

private:
    double startTime = 0.0;
};
