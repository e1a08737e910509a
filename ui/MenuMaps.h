#pragma once

#include <vector>

#include "engine/core/SceneSingleton.h"

class GameObject;
class Text;

namespace UI
{
// The map panel, opened by the new-map button: one row per map, the current one marked, an
// unlocked one with its GO button, the next locked one with its unlock price and, while the
// money pays for it, its UNLOCK button; a map after that shows as locked. It acts through
// the level manager, which owns the maps. Below the maps, the RE-SPOOL row: while a reset
// would give a golden spool, its button (which opens the confirmation) and the spools it
// gives; before that, how much more this run must earn for one.
class MenuMaps : public SceneSingleton<MenuMaps>
{
public:
    static constexpr const char* CurrentText = "YOU ARE HERE";
    static constexpr const char* LockedText = "LOCKED";
    static constexpr const char* PrestigeText = "RE-SPOOL";

    // One map's row; set in the scene.
    struct Row
    {
        Text* TxtName = nullptr;
        Text* TxtState = nullptr;
        GameObject* BtnGo = nullptr;
        GameObject* BtnUnlock = nullptr;
    };

    // Set in the scene: the panel and its rows, by map.
    GameObject* ObjMaps = nullptr;
    std::vector<Row> Rows;
    // Set in the scene: the reset's row, its state and its button.
    Text* TxtPrestigeState = nullptr;
    GameObject* BtnPrestige = nullptr;

    // Shows the panel, its rows as things stand.
    void Open();
    bool IsOpen() const;
    // The rows from the maps' state and the money; nothing while the panel is closed.
    void Refresh();

    void OnClick_MapGo(int map);
    void OnClick_MapUnlock(int map);
    void OnClick_MapsExit();
    // Opens the confirmation of the reset for golden spools.
    void OnClick_Prestige();

private:
    void RefreshPrestige();
};
} // namespace UI
