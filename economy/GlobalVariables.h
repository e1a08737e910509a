#pragma once

// Process-wide flags: the sound and haptic switches mirrored from the preferences, and one
// flag per running bonus. All start false; the bonus flags are never stored, so a restart
// ends every bonus.
class GlobalVariables
{
public:
    static bool IsSoundActive() { return isSoundActive; }
    static bool IsHapticActive() { return isHapticActive; }
    // Copies the sound and vibration switches from the preference store.
    static void RefreshSettingsVar();

    inline static bool Is2XActive = false;
    inline static bool IsAutoClickActive = false;
    inline static bool IsSpeedUp = false;
    inline static bool IsAddSpecialRopeActive = false;

private:
    inline static bool isSoundActive = false;
    inline static bool isHapticActive = false;
};
