#pragma once

#include "engine/core/Component.h"

class Gradient;
class ParticleSystem;

// A burst of coloured particles where ropes are merged or knitted.
class FXRopeFinishPop : public Component
{
public:
    ParticleSystem* MParticle = nullptr;
    ParticleSystem* MParticle2 = nullptr;

    // Both systems start in colours drawn from `gradient` and follow it over their life.
    void Initialize(const Gradient& gradient);
};
