/*
 * Plays vibration pulses from a routine, with one flag shared between the request and the routine
 * so that unforced requests can be turned away meanwhile.
 */
#include "effects/HapticUtility.h"

#include "economy/GlobalVariables.h"
#include "engine/core/Awaiters.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"

namespace Utility
{
void HapticUtility::Awake()
{
    Instance = this;
    IsHapticWorking = false;
}

void HapticUtility::Haptic(int value, bool isForce, bool isRigid)
{
    if (!GlobalVariables::IsHapticActive())
        return;
    if (IsHapticWorking && !isForce)
        return;
    IsHapticWorking = true;
    StartRoutine(IHaptic(value, isRigid));
}

Routine HapticUtility::IHaptic(int value, bool isRigid)
{
    for (int i = 0; i < value; ++i)
    {
        Services::HapticsDevice().Play(isRigid ? Haptics::ePreset::RIGID_IMPACT : Haptics::ePreset::LIGHT_IMPACT);
        co_await WaitForSeconds(PulseGap);
    }
    // The last pulse is followed by a gap too: three pulses keep the flag set for at least 0.15 s.
    IsHapticWorking = false;
}
} // namespace Utility
