#pragma once

#include <cstdint>
#include <string_view>

namespace Utility
{
// The only code that touches the preference store: the twelve keys and a typed getter and
// setter for each. Every call goes straight to the store; nothing is cached. Booleans are
// stored as integers (MathUtility).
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

    // Money on a fresh installation.
    static constexpr float DefaultMoney = 15.0f;
    // The last-seen time of a game that never stored one.
    static constexpr int NeverSeen = -1;
    // The zero of the last-seen time, 2025-01-01 00:00 UTC, in seconds since the Unix epoch:
    // the store's 32-bit integers then hold the time until 2093.
    static constexpr std::int64_t LastSeenEpoch = 1735689600;

    static float GetMoney();
    static void SetMoney(float money);
    static bool GetIsFirstPlay();
    static void SetIsFirstPlay(bool status);
    static bool GetIsTutorialDone();
    static void SetIsTutorialDone(bool status);
    static int GetCurrentRopeSystem();
    static void SetCurrentRopeSystem(int level);
    static bool GetSoundState();
    static void SetSoundState(bool state);
    static bool GetVibrationState();
    static void SetVibrationState(bool state);
    static int GetAddLevel();
    static void SetAddLevel(int level);
    static int GetMergeLevel();
    static void SetMergeLevel(int level);
    static int GetIncomeLevel();
    static void SetIncomeLevel(int level);
    static bool IsRateUsAsked();
    static void SetRateUsAsked(bool status);
    static bool IsRateUsAccepted();
    static void SetRateUsAskedAccepted(bool status);
    // When the player was last in the game: seconds since 2025-01-01 00:00 UTC.
    static int GetLastSeenTime();
    static void SetLastSeenTime(int seconds);
};
} // namespace Utility
