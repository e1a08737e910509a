/*
 * Each enabling restarts the effect with a new time and number.
 */
#include "engine/core/ParticleSystem.h"

#include "engine/core/Clock.h"

void ParticleSystem::OnEnable()
{
    startTime = Time().GameTime();
    // Incremented first, so 0 stays for systems never enabled.
    burst = ++bursts;
}
