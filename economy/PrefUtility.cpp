/*
 * Turns typed getter and setter calls into integer or float reads and writes on the store behind
 * Services::Prefs(). Booleans pass through GetBool and SetBool, levels through GetInt and SetInt,
 * while money and the last-seen time hand the store defaults of their own. Setters write the value
 * as given, without clamping, so any range rule has to be kept by the caller.
 */
#include "economy/PrefUtility.h"

#include "economy/MathUtility.h"
#include "engine/platform/IPrefsStore.h"
#include "engine/platform/Services.h"

namespace Utility
{
namespace
{
bool GetBool(std::string_view key, bool defaultValue)
{
    // The default takes the same encoding as a stored value: true goes in as 1 and int2bool(1)
    // turns it back into true.
    return MathUtility::int2bool(Services::Prefs().GetInt(key, MathUtility::bool2int(defaultValue)));
}

void SetBool(std::string_view key, bool value)
{
    Services::Prefs().SetInt(key, MathUtility::bool2int(value));
}

int GetInt(std::string_view key)
{
    // A level that was never stored reads as 0.
    return Services::Prefs().GetInt(key, 0);
}

void SetInt(std::string_view key, int value)
{
    Services::Prefs().SetInt(key, value);
}
} // namespace

float PrefUtility::GetMoney()
{
    return Services::Prefs().GetFloat(PREF_MONEY, DefaultMoney);
}

void PrefUtility::SetMoney(float money)
{
    Services::Prefs().SetFloat(PREF_MONEY, money);
}

bool PrefUtility::GetIsFirstPlay()
{
    // Stays true until false is stored, so a fresh installation counts as a first play.
    return GetBool(PREF_IS_FIRST_PLAY, true);
}

void PrefUtility::SetIsFirstPlay(bool status)
{
    SetBool(PREF_IS_FIRST_PLAY, status);
}

bool PrefUtility::GetIsTutorialDone()
{
    return GetBool(PREF_IS_TUTORIAL_DONE, false);
}

void PrefUtility::SetIsTutorialDone(bool status)
{
    SetBool(PREF_IS_TUTORIAL_DONE, status);
}

int PrefUtility::GetCurrentRopeSystem()
{
    return GetInt(PREF_CURRENT_ROPE_SYSTEM);
}

void PrefUtility::SetCurrentRopeSystem(int level)
{
    SetInt(PREF_CURRENT_ROPE_SYSTEM, level);
}

bool PrefUtility::GetSoundState()
{
    return GetBool(PREF_SOUND, true);
}

void PrefUtility::SetSoundState(bool state)
{
    SetBool(PREF_SOUND, state);
}

bool PrefUtility::GetVibrationState()
{
    return GetBool(PREF_VIBRATION, true);
}

void PrefUtility::SetVibrationState(bool state)
{
    SetBool(PREF_VIBRATION, state);
}

int PrefUtility::GetAddLevel()
{
    return GetInt(PREF_ADD_ROPE_LEVEL);
}

void PrefUtility::SetAddLevel(int level)
{
    SetInt(PREF_ADD_ROPE_LEVEL, level);
}

int PrefUtility::GetMergeLevel()
{
    return GetInt(PREF_MERGE_LEVEL);
}

void PrefUtility::SetMergeLevel(int level)
{
    SetInt(PREF_MERGE_LEVEL, level);
}

int PrefUtility::GetIncomeLevel()
{
    return GetInt(PREF_INCOME_UPGRADE_LEVEL);
}

void PrefUtility::SetIncomeLevel(int level)
{
    SetInt(PREF_INCOME_UPGRADE_LEVEL, level);
}

bool PrefUtility::IsRateUsAsked()
{
    return GetBool(PREF_RATE_US, false);
}

void PrefUtility::SetRateUsAsked(bool status)
{
    SetBool(PREF_RATE_US, status);
}

bool PrefUtility::IsRateUsAccepted()
{
    return GetBool(PREF_RATE_US_ACCEPTED, false);
}

void PrefUtility::SetRateUsAskedAccepted(bool status)
{
    SetBool(PREF_RATE_US_ACCEPTED, status);
}

int PrefUtility::GetLastSeenTime()
{
    // Bypasses the GetInt helper, whose default of 0 would be a real time here, the epoch itself;
    // -1 cannot be mistaken for it.
    return Services::Prefs().GetInt(PREF_LAST_SEEN_TIME, NeverSeen);
}

void PrefUtility::SetLastSeenTime(int seconds)
{
    // No conversion happens here: the value must already be counted from LastSeenEpoch.
    SetInt(PREF_LAST_SEEN_TIME, seconds);
}
} // namespace Utility
