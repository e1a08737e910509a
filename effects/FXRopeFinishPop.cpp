/*
 * Gives both particle systems the same gradient, as start colour and over their lifetime, skipping
 * one that is unset.
 */
#include "effects/FXRopeFinishPop.h"

#include "engine/core/ParticleSystem.h"

void FXRopeFinishPop::Initialize(const Gradient& gradient)
{
    for (ParticleSystem* particles : {MParticle, MParticle2})
    {
        if (particles == nullptr)
            continue;
        particles->StartColor = gradient;
        particles->ColorOverLifetime = gradient;
    }
}
