/*
 * Flips a stored setting, then lets Refresh read both settings back and bring the icons, audio
 * sources and global flags into line with them.
 */
#include "ui/MenuSettings.h"

#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AudioSource.h"
#include "ui/MenuGame.h"

namespace UI
{
using Utility::PrefUtility;

void MenuSettings::Initialize()
{
    if (SoundsParent != nullptr)
    {
        const auto found = SoundsParent->GetGameObject().GetComponentsInChildren<AudioSource>();
        // Appended, so sources already listed stay, and a second call would list the found ones
        // again.
        Sounds.insert(Sounds.end(), found.begin(), found.end());
    }
    // Runs after the collecting, so the sources just found get the stored sound state too.
    Refresh();
}

void MenuSettings::Refresh()
{
    const bool sound = PrefUtility::GetSoundState();
    imgSoundOn->SetActive(sound);
    imgSoundOff->SetActive(!sound);
    for (AudioSource* source : Sounds)
        source->IsEnabled = sound;
    const bool vibration = PrefUtility::GetVibrationState();
    imgVibrationOn->SetActive(vibration);
    imgVibrationOff->SetActive(!vibration);
    GlobalVariables::RefreshSettingsVar();
}

void MenuSettings::OnClick_ChangeSoundState()
{
    PrefUtility::SetSoundState(!PrefUtility::GetSoundState());
    Refresh();
}

void MenuSettings::OnClick_ChangeVibrationState()
{
    PrefUtility::SetVibrationState(!PrefUtility::GetVibrationState());
    Refresh();
}

void MenuSettings::OnClick_Exit()
{
    // Closing goes through the game menu, which holds the settings panel's object.
    MenuGame::Instance->OnClick_ExitSettings();
}
} // namespace UI
