/*
 * Turns the game's typed reads and writes into calls on the preference store that Services
 * supplies, with each read naming the value a missing key stands for. Keys that differ per map
 * come from tables built on first use, where an index outside the maps falls back to entry 0.
 * Calls that take no map work out the current one afresh each time, from the stored rope system
 * and that map's unlocked flag. Values that must change together, such as the money with the money
 * earned or a whole reset, go out in one SetAll.
 */
#include "economy/PrefUtility.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "economy/MathUtility.h"
#include "engine/platform/IPrefsStore.h"
#include "engine/platform/Services.h"

namespace Utility
{
namespace
{
bool GetBool(std::string_view key, bool defaultValue)
{
    // The default makes the round trip through the integer encoding too, so a missing key gives
    // exactly defaultValue, while a stored 0 or negative number reads as false.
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

using MapKeys = std::array<std::string, PrefUtility::MapCount>;

// Map 0's key is `map0Key`; map i's is `base` with "_i" after it.
MapKeys EveryMapsKey(std::string_view base, std::string_view map0Key)
{
    MapKeys keys;
    // Map 0's key is passed in apart from the base because it carries no number. With the base
    // "PREF_MERGE_LEVEL" the loop below then gives "PREF_MERGE_LEVEL_1" and "PREF_MERGE_LEVEL_2".
    keys[0] = map0Key;
    for (std::size_t map = 1; map < keys.size(); ++map)
        keys[map] = std::string(base) + "_" + std::to_string(map);
    return keys;
}

// Built once, so that a read on the line's every step builds no text.
const MapKeys& LevelKeys(UpgradeKind kind)
{
    // The table must last as long as the program: LevelKey hands out views into these strings, not
    // copies.
    static const std::array<MapKeys, UpgradeKindCount> keys = [] {
        std::array<MapKeys, UpgradeKindCount> byKind;
        for (const UpgradeKind each : AllUpgradeKinds)
        {
            const std::string_view key = TermsOf(each).LevelKey;
            byKind[IndexOf(each)] = EveryMapsKey(key, key);
        }
        return byKind;
    }();
    return keys[IndexOf(kind)];
}

// Map 0 is never locked and has no key.
const MapKeys& UnlockedKeys()
{
    static const MapKeys keys = EveryMapsKey("PREF_MAP_UNLOCKED", "");
    return keys;
}

std::string_view MapKey(const MapKeys& keys, int map)
{
    // The check comes before the cast, since a negative map turned into an unsigned index would
    // land far outside the array.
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

double PrefUtility::GetEarned()
{
    return Services::Prefs().GetDouble(PREF_PRESTIGE_EARNED, 0.0);
}

bool PrefUtility::SetMoneyAndEarned(double money, double earned)
{
    const IPrefsStore::Entry entries[] = {{PREF_MONEY, money}, {PREF_PRESTIGE_EARNED, earned}};
    return Services::Prefs().SetAll(entries);
}

int PrefUtility::GetSpools()
{
    return std::max(0, GetInt(PREF_PRESTIGE_SPOOLS));
}

int PrefUtility::GetRun()
{
    return std::max(0, GetInt(PREF_PRESTIGE_RUN));
}

// Gathers the new value of each key first, then the old ones, and only then writes, so that the
// old values are still there to be read.
bool PrefUtility::StoreNewRun(int spools)
{
    IPrefsStore& store = Services::Prefs();
    // The type of each literal picks the kind the entry is stored as, and the loop that fills
    // `before` goes by it: 0.0 keeps the money earned a real, where a plain 0 would make it an
    // integer.
    std::vector<IPrefsStore::Entry> after = {{PREF_MONEY, DefaultMoney},
                                             {PREF_PRESTIGE_EARNED, 0.0},
                                             {PREF_PRESTIGE_SPOOLS, spools},
                                             {PREF_CURRENT_ROPE_SYSTEM, 0},
                                             {PREF_PRESTIGE_RUN, MathUtility::Increment(GetRun())}};
    for (int map = 0; map < MapCount; ++map)
    {
        for (const UpgradeKind kind : AllUpgradeKinds)
            after.push_back({LevelKey(kind, map), 0});
        if (map > 0)
            after.push_back({MapUnlockedKey(map), MathUtility::bool2int(false)});
    }
    // What each key held, read as its kind, so a failed commit can put it back.
    std::vector<IPrefsStore::Entry> before;
    for (const IPrefsStore::Entry& entry : after)
    {
        // A key that was never stored gives its default here, so these defaults must agree with
        // those of the getters: DefaultMoney for the money and zero for the rest.
        if (std::holds_alternative<int>(entry.Value))
            before.push_back({entry.Key, store.GetInt(entry.Key, 0)});
        else
            before.push_back({entry.Key, store.GetDouble(entry.Key, entry.Key == PREF_MONEY ? DefaultMoney : 0.0)});
    }
    if (store.SetAll(after))
        return true;
    // A failed SetAll has still changed the values in memory, so the old ones are set over them.
    // Whether this second write reaches the file does not alter the answer.
    store.SetAll(before);
    return false;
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
    // The stored index can name a locked map or none at all. With 2 stored and map 2 locked the
    // answer is 0, and the stored 2 stays as it is.
    const int map = GetCurrentRopeSystem();
    return IsMapUnlocked(map) ? map : 0;
}

int PrefUtility::GetLevel(UpgradeKind kind)
{
    return GetLevel(kind, GetCurrentMap());
}

bool PrefUtility::SetLevel(UpgradeKind kind, int level)
{
    return SetLevel(kind, GetCurrentMap(), level);
}

int PrefUtility::GetLevel(UpgradeKind kind, int map)
{
    return GetInt(LevelKey(kind, map));
}

bool PrefUtility::SetLevel(UpgradeKind kind, int map, int level)
{
    return SetInt(LevelKey(kind, map), level);
}

std::string_view PrefUtility::LevelKey(UpgradeKind kind, int map)
{
    // The view stays valid after the call, as it points into the table that LevelKeys keeps.
    return MapKey(LevelKeys(kind), map);
}

std::string_view PrefUtility::MapUnlockedKey(int map)
{
    return MapKey(UnlockedKeys(), map);
}

bool PrefUtility::IsMapUnlocked(int map)
{
    // The range has to be settled before a key is asked for: MapKey would quietly take map 3 for
    // map 0.
    if (!IsMap(map))
        return false;
    return map == 0 || GetBool(MapUnlockedKey(map), false);
}

// Answers true without touching the store for map 0 and for an index outside the maps, so true
// does not prove that a flag was written.
bool PrefUtility::SetMapUnlocked(int map, bool status)
{
    // Map 0 has no key: there is nothing to store.
    return !IsMap(map) || map == 0 || SetBool(MapUnlockedKey(map), status);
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
    // Asks the store directly because the GetInt helper gives 0 for a missing key, and 0 is a real
    // time here, the very start of LastSeenEpoch.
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
