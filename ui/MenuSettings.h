#pragma once

#include <vector>

#include "engine/core/SceneSingleton.h"

class AudioSource;
class GameObject;
class Transform;

namespace UI
{
// The settings panel: the sound and vibration switches. Each switch stores the new setting
// at once and shows and applies it.
class MenuSettings : public SceneSingleton<MenuSettings>
{
public:
    GameObject* imgSoundOff = nullptr;
    GameObject* imgSoundOn = nullptr;
    // The audio sources the sound switch enables and disables live below it.
    Transform* SoundsParent = nullptr;
    std::vector<AudioSource*> Sounds;
    GameObject* imgVibrationOff = nullptr;
    GameObject* imgVibrationOn = nullptr;

    // Collects the audio sources, then refreshes.
    void Initialize();
    // Shows the stored settings and applies them to the sources and the global flags.
    void Refresh();
    void OnClick_ChangeSoundState();
    void OnClick_ChangeVibrationState();
    void OnClick_Exit();

};
} // namespace UI
