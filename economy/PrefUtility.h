#pragma once

#include <string_view>

namespace Utility
{
// The only code that touches the preference store: the eleven keys and a typed getter and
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

    // Money on a fresh installation.
    static constexpr float DefaultMoney = 15.0f;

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
};
} // namespace Utility
