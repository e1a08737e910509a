#include "economy/PrefUtility.h"

#include <array>

#include "economy/MathUtility.h"
#include "engine/platform/IPrefsStore.h"
#include "engine/platform/Services.h"

namespace Utility
{
namespace
{
bool GetBool(std::string_view key, bool defaultValue)
{
    return MathUtility::int2bool(Services::Prefs().GetInt(key, MathUtility::bool2int(defaultValue)));
}

bool SetBool(std::string_view key, bool value)
{
    return Services::Prefs().SetInt(key, MathUtility::bool2int(value));
}

int GetInt(std::string_view key)
{
    return Services::Prefs().GetInt(key, 0);
}

bool SetInt(std::string_view key, int value)
{
    return Services::Prefs().SetInt(key, value);
}

bool IsMap(int map)
{
    return map >= 0 && map < PrefUtility::MapCount;
}

using MapKeys = std::array<std::string_view, PrefUtility::MapCount>;
// Map 0's key is the key itself; map i's has "_i" after it. Written out, so that a read on
// the line's every step builds no text.
constexpr MapKeys AddLevelKeys = {PrefUtility::PREF_ADD_ROPE_LEVEL, "PREF_ADD_ROPE_LEVEL_1", "PREF_ADD_ROPE_LEVEL_2"};
constexpr MapKeys MergeLevelKeys = {PrefUtility::PREF_MERGE_LEVEL, "PREF_MERGE_LEVEL_1", "PREF_MERGE_LEVEL_2"};
constexpr MapKeys IncomeLevelKeys = {PrefUtility::PREF_INCOME_UPGRADE_LEVEL, "PREF_INCOME_UPGRADE_LEVEL_1",
                                     "PREF_INCOME_UPGRADE_LEVEL_2"};
// Map 0 is never locked and has no key.
constexpr MapKeys UnlockedKeys = {"", "PREF_MAP_UNLOCKED_1", "PREF_MAP_UNLOCKED_2"};

std::string_view MapKey(const MapKeys& keys, int map)
{
    return keys[static_cast<std::size_t>(IsMap(map) ? map : 0)];
}
} // namespace

double PrefUtility::GetMoney()
{
    return Services::Prefs().GetDouble(PREF_MONEY, DefaultMoney);
}

bool PrefUtility::SetMoney(double money)
{
    return Services::Prefs().SetDouble(PREF_MONEY, money);
}

bool PrefUtility::GetIsFirstPlay()
{
    return GetBool(PREF_IS_FIRST_PLAY, true);
}

bool PrefUtility::SetIsFirstPlay(bool status)
{
    return SetBool(PREF_IS_FIRST_PLAY, status);
}

bool PrefUtility::GetIsTutorialDone()
{
    return GetBool(PREF_IS_TUTORIAL_DONE, false);
}

bool PrefUtility::SetIsTutorialDone(bool status)
{
    return SetBool(PREF_IS_TUTORIAL_DONE, status);
}

int PrefUtility::GetCurrentRopeSystem()
{
    return GetInt(PREF_CURRENT_ROPE_SYSTEM);
}

bool PrefUtility::SetCurrentRopeSystem(int level)
{
    return SetInt(PREF_CURRENT_ROPE_SYSTEM, level);
}

bool PrefUtility::GetSoundState()
{
    return GetBool(PREF_SOUND, true);
}

bool PrefUtility::SetSoundState(bool state)
{
    return SetBool(PREF_SOUND, state);
}

bool PrefUtility::GetVibrationState()
{
    return GetBool(PREF_VIBRATION, true);
}

bool PrefUtility::SetVibrationState(bool state)
{
    return SetBool(PREF_VIBRATION, state);
}

int PrefUtility::GetCurrentMap()
{
    const int map = GetCurrentRopeSystem();
    return IsMapUnlocked(map) ? map : 0;
}

int PrefUtility::GetAddLevel()
{
    return GetAddLevel(GetCurrentMap());
}

bool PrefUtility::SetAddLevel(int level)
{
    return SetAddLevel(GetCurrentMap(), level);
}

int PrefUtility::GetMergeLevel()
{
    return GetMergeLevel(GetCurrentMap());
}

bool PrefUtility::SetMergeLevel(int level)
{
    return SetMergeLevel(GetCurrentMap(), level);
}

int PrefUtility::GetIncomeLevel()
{
    return GetIncomeLevel(GetCurrentMap());
}

bool PrefUtility::SetIncomeLevel(int level)
{
    return SetIncomeLevel(GetCurrentMap(), level);
}

int PrefUtility::GetAddLevel(int map)
{
    return GetInt(MapKey(AddLevelKeys, map));
}

bool PrefUtility::SetAddLevel(int map, int level)
{
    return SetInt(MapKey(AddLevelKeys, map), level);
}

int PrefUtility::GetMergeLevel(int map)
{
    return GetInt(MapKey(MergeLevelKeys, map));
}

bool PrefUtility::SetMergeLevel(int map, int level)
{
    return SetInt(MapKey(MergeLevelKeys, map), level);
}

int PrefUtility::GetIncomeLevel(int map)
{
    return GetInt(MapKey(IncomeLevelKeys, map));
}

bool PrefUtility::SetIncomeLevel(int map, int level)
{
    return SetInt(MapKey(IncomeLevelKeys, map), level);
}

bool PrefUtility::IsMapUnlocked(int map)
{
    if (!IsMap(map))
        return false;
    return map == 0 || GetBool(MapKey(UnlockedKeys, map), false);
}

bool PrefUtility::SetMapUnlocked(int map, bool status)
{
    // Map 0 has no key: there is nothing to store.
    return !IsMap(map) || map == 0 || SetBool(MapKey(UnlockedKeys, map), status);
}

bool PrefUtility::IsRateUsAsked()
{
    return GetBool(PREF_RATE_US, false);
}

bool PrefUtility::SetRateUsAsked(bool status)
{
    return SetBool(PREF_RATE_US, status);
}

bool PrefUtility::IsRateUsAccepted()
{
    return GetBool(PREF_RATE_US_ACCEPTED, false);
}

bool PrefUtility::SetRateUsAskedAccepted(bool status)
{
    return SetBool(PREF_RATE_US_ACCEPTED, status);
}

int PrefUtility::GetLastSeenTime()
{
    return Services::Prefs().GetInt(PREF_LAST_SEEN_TIME, NeverSeen);
}

bool PrefUtility::SetLastSeenTime(int seconds)
{
    return SetInt(PREF_LAST_SEEN_TIME, seconds);
}

int PrefUtility::GetLastSeenBeforePutRight()
{
    return Services::Prefs().GetInt(PREF_LAST_SEEN_BEFORE_PUT_RIGHT, NeverSeen);
}

void PrefUtility::SetLastSeenBeforePutRight(int seconds)
{
    SetInt(PREF_LAST_SEEN_BEFORE_PUT_RIGHT, seconds);
}
} // namespace Utility
