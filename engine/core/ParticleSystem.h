#pragma once

#include <cstdint>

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
    // Which burst of the run this is, counted from 1 in the order bursts begin: the seed of
    // its particles' directions and colours, so that a run played again draws the same
    // sparks (a seed from the object's address would differ with every start).
    std::uint64_t Burst() const { return burst; }

protected:
    void OnEnable() override;

private:
    double startTime = 0.0;
    std::uint64_t burst = 0;
    static inline std::uint64_t bursts = 0;
};
