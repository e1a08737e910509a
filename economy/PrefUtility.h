#pragma once

#include <cstdint>
#include <string_view>

#include "economy/UpgradeKind.h"

namespace Utility
{
// The only code that touches the preference store: the thirteen keys and a typed getter and
// setter for each, and the keys of the maps' own progress. Every call goes straight to the
// store; nothing is cached. Booleans are stored as integers (MathUtility).
//
// Each map keeps its own level of each upgrade kind. Map 0 keeps them under the three keys it
// always had, so every save made before there were maps reads the same; map i > 0 under the
// same key followed by "_" and i. Every key of a map is built from MapCount, once. The getters
// and setters without a map act on the current map (GetCurrentMap), so that everything
// follows the map being played.
//
// Every setter says whether its value is kept (IPrefsStore): false when it could not be
// written, the value held in memory all the same.
class PrefUtility
{
public:
    static constexpr std::string_view PREF_MONEY = "PREF_MONEY";
    static constexpr std::string_view PREF_IS_FIRST_PLAY = "PREF_IS_FIRST_PLAY";
    static constexpr std::string_view PREF_IS_TUTORIAL_DONE = "PREF_IS_TUTORIAL_DONE";
    static constexpr std::string_view PREF_CURRENT_ROPE_SYSTEM = "PREF_CURRENT_ROPE_SYSTEM";
    static constexpr std::string_view PREF_SOUND = "PREF_SOUND";
    static constexpr std::string_view PREF_VIBRATION = "PREF_VIBRATION";
    static constexpr std::string_view PREF_ADD_ROPE_LEVEL = "PREF_ADD_ROPE_LEVEL";
    static constexpr std::string_view PREF_MERGE_LEVEL = "PREF_MERGE_LEVEL";
    static constexpr std::string_view PREF_INCOME_UPGRADE_LEVEL = "PREF_INCOME_UPGRADE_LEVEL";
    static constexpr std::string_view PREF_RATE_US = "PREF_RATE_US";
    static constexpr std::string_view PREF_RATE_US_ACCEPTED = "PREF_RATE_US_ACCEPTED";
    static constexpr std::string_view PREF_LAST_SEEN_TIME = "PREF_LAST_SEEN_TIME";
    static constexpr std::string_view PREF_LAST_SEEN_BEFORE_PUT_RIGHT = "PREF_LAST_SEEN_BEFORE_PUT_RIGHT";
    // The golden spools: the money earned since the last reset (a 64-bit real, written only
    // with the money, in the same commit), the spools held, and the number of the run, which
    // each reset raises by one (0 before the first).
    static constexpr std::string_view PREF_PRESTIGE_EARNED = "PREF_PRESTIGE_EARNED";
    static constexpr std::string_view PREF_PRESTIGE_SPOOLS = "PREF_PRESTIGE_SPOOLS";
    static constexpr std::string_view PREF_PRESTIGE_RUN = "PREF_PRESTIGE_RUN";

    // Money on a fresh installation.
    static constexpr double DefaultMoney = 15.0;
    // The last-seen time of a game that never stored one; also "none" for the last-seen
    // time before a clock put right.
    static constexpr int NeverSeen = -1;
    // The zero of the last-seen time, 2025-01-01 00:00 UTC, in seconds since the Unix epoch:
    // the store's 32-bit integers then hold the time until 2093.
    static constexpr std::int64_t LastSeenEpoch = 1735689600;
    // The maps of the game; a map's index is its rope system's index. Every list of what each
    // map has is this long: the keys here, the tuning's maps (GameConfigManager::Defaults),
    // the set-up data's maps, the scene's rope systems and the map panel's rows.
    static constexpr int MapCount = 3;

    // Stored as a 64-bit real. An amount that the game stored when money was a 32-bit real
    // reads back as exactly that amount.
    static double GetMoney();
    static bool SetMoney(double money);
    // The money earned in this run; 0 before anything was earned.
    static double GetEarned();
    // The money and the money earned, in one commit: a crash keeps both or neither.
    static bool SetMoneyAndEarned(double money, double earned);
    // The spools held (a stored count below 0 reads as 0) and the run played.
    static int GetSpools();
    static int GetRun();
    // The reset of the golden spools, in one commit: the money back to DefaultMoney, nothing
    // earned, `spools` held, every map's levels 0, every later map locked, map 0 played and
    // the run one higher. What the player keeps (the settings, the tutorial done, the rate-us
    // answer, the last-seen time) is not written. False when it could not be stored: the
    // values of before are then put back in memory too (the file kept them).
    static bool StoreNewRun(int spools);
    static bool GetIsFirstPlay();
    static bool SetIsFirstPlay(bool status);
    static bool GetIsTutorialDone();
    static bool SetIsTutorialDone(bool status);
    static int GetCurrentRopeSystem();
    static bool SetCurrentRopeSystem(int level);
    static bool GetSoundState();
    static bool SetSoundState(bool state);
    static bool GetVibrationState();
    static bool SetVibrationState(bool state);
    // The map being played: the stored current rope system when it names an unlocked map,
    // otherwise 0 (the level manager starts map 0 then, and says so).
    static int GetCurrentMap();
    // The level of `kind`, on the current map or on `map`; a map outside 0..MapCount-1 reads
    // and writes map 0's.
    static int GetLevel(UpgradeKind kind);
    static bool SetLevel(UpgradeKind kind, int level);
    static int GetLevel(UpgradeKind kind, int map);
    static bool SetLevel(UpgradeKind kind, int map, int level);
    // The current map's levels by their own names.
    static int GetAddLevel() { return GetLevel(UpgradeKind::AddRope); }
    static bool SetAddLevel(int level) { return SetLevel(UpgradeKind::AddRope, level); }
    static int GetMergeLevel() { return GetLevel(UpgradeKind::Merge); }
    static bool SetMergeLevel(int level) { return SetLevel(UpgradeKind::Merge, level); }
    static int GetIncomeLevel() { return GetLevel(UpgradeKind::Income); }
    static bool SetIncomeLevel(int level) { return SetLevel(UpgradeKind::Income, level); }
    // The store's key of `kind`'s level on `map` (0..MapCount-1).
    static std::string_view LevelKey(UpgradeKind kind, int map);
    // Whether map i > 0 has been unlocked is stored under "PREF_MAP_UNLOCKED_" and i; map 0
    // always is.
    static bool IsMapUnlocked(int map);
    static bool SetMapUnlocked(int map, bool status);
    // The store's key of whether `map` (1..MapCount-1) is unlocked; empty for map 0, which
    // has none.
    static std::string_view MapUnlockedKey(int map);
    static bool IsRateUsAsked();
    static bool SetRateUsAsked(bool status);
    static bool IsRateUsAccepted();
    static bool SetRateUsAskedAccepted(bool status);
    // When the player was last in the game: seconds since 2025-01-01 00:00 UTC.
    static int GetLastSeenTime();
    static bool SetLastSeenTime(int seconds);
    // The last-seen time that was found far ahead of the clock and taken for a clock put
    // right, kept until the clock comes back near it (the same seconds; NeverSeen when none).
    static int GetLastSeenBeforePutRight();
    static void SetLastSeenBeforePutRight(int seconds);
};
} // namespace Utility
