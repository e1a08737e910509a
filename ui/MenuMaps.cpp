/*
 * Redraws the map rows and the reset row from the level manager, the configuration and the
 * prestige manager, and sends presses back to them. No copy of their state is kept, so each change
 * shows only at the next Refresh. A reset is not carried out here: the press just opens a
 * confirmation.
 */
#include "ui/MenuMaps.h"

#include <string>

#include "economy/GameConfigManager.h"
#include "economy/TextUtility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/MainLevelManager.h"
#include "flow/PrestigeManager.h"
#include "ui/FactoryPopup.h"
#include "ui/UIPrestigePopup.h"

namespace UI
{
namespace
{
void Write(Text* text, const std::string& value)
{
    if (text != nullptr)
        text->Value = value;
}
} // namespace

void MenuMaps::Open()
{
    // Activation comes first because Refresh returns at once while the panel is closed.
    SetActiveIfSet(ObjMaps, true);
    Refresh();
}

bool MenuMaps::IsOpen() const
{
    return ObjMaps != nullptr && ObjMaps->ActiveSelf();
}

void MenuMaps::Refresh()
{
    const LevelSystem::MainLevelManager* levels = LevelSystem::MainLevelManager::Instance;
    if (!IsOpen() || levels == nullptr)
        return;
    const GameConfigManager& config = *GameConfigManager::Instance;
    const int current = levels->CurrentMap();
    for (std::size_t i = 0; i < Rows.size(); ++i)
    {
        const int map = static_cast<int>(i);
        const Row& row = Rows[i];
        const bool unlocked = levels->IsMapUnlocked(map);
        Write(row.TxtName, config.MapName(map));
        // The current map is tested before the unlocked ones, or its marker would be blank. With
        // maps 0 and 1 unlocked and map 1 current, row 0 is blank with GO, row 1 has the marker,
        // row 2 the price and row 3 LOCKED.
        if (map == current)
            Write(row.TxtState, CurrentText);
        else if (unlocked)
            Write(row.TxtState, "");
        else if (levels->IsNextMapToUnlock(map))
            Write(row.TxtState, Utility::TextUtility::Dollars(config.MapUnlockPrice(map), "0"));
        else
            Write(row.TxtState, LockedText);
        SetActiveIfSet(row.BtnGo, unlocked && map != current);
        SetActiveIfSet(row.BtnUnlock, levels->IsMapUnlockable(map));
    }
    RefreshPrestige();
}

void MenuMaps::RefreshPrestige()
{
    const PrestigeManager* prestige = PrestigeManager::Instance;
    if (prestige == nullptr)
        return;
    const int gives = prestige->WouldGive();
    if (gives > 0)
    {
        Write(TxtPrestigeState, UIPrestigePopup::SpoolsText(gives));
    }
    else
    {
        std::string more = "EARN ";
        // Rounded up, unlike the money, so that earning the amount shown is enough.
        more += Utility::TextUtility::Dollars(Utility::TextUtility::ShownUp(prestige->MoreToEarn(), "0"), "0");
        Write(TxtPrestigeState, more + " MORE");
    }
    SetActiveIfSet(BtnPrestige, prestige->CanReset());
}

void MenuMaps::OnClick_MapGo(int map)
{
    // When the level manager refuses the trip, the panel stays open.
    if (LevelSystem::MainLevelManager::Instance->TravelToMap(map))
        SetActiveIfSet(ObjMaps, false);
}

void MenuMaps::OnClick_MapUnlock(int map)
{
    LevelSystem::MainLevelManager::Instance->UnlockMap(map);
    Refresh();
}

void MenuMaps::OnClick_Prestige()
{
    // Asked again at the press, since the button shows the state of the last Refresh.
    if (PrestigeManager::Instance != nullptr && PrestigeManager::Instance->CanReset())
        FactoryPopup::Instance->PrestigeConfirmation();
}

void MenuMaps::OnClick_MapsExit()
{
    SetActiveIfSet(ObjMaps, false);
}
} // namespace UI
