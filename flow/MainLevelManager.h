#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "flow/CameraManager.h"

class KnittingSystem;
class RopeSystemController;
class Transform;

namespace LevelSystem
{
// The rope systems of the scene and the one that runs. Every other part reaches the
// production line through Instance->ActiveRopeSystem (the parts under the flow through
// IGameFlow, which reads it here). After Initialize exactly one system's object is active,
// and it is ActiveRopeSystem.
class MainLevelManager : public SceneSingleton<MainLevelManager>
{
public:
    // Set in the scene: the node under which all rope systems lie.
    Transform* LevelsParent = nullptr;
    // In scene order; a system's position is its index, which names its save file.
    std::vector<RopeSystemController*> RopeSystems;
    RopeSystemController* ActiveRopeSystem = nullptr;
    // Set in the scene: the knitting mode's system.
    KnittingSystem* MKnittingSystem = nullptr;
    // A map unlocked (and paid for) or travelled to: what the upgrade buttons show follows.
    Event<> onChanged;
    // The view switched to the knitting mode or back to the line, before the camera follows:
    // the menus show its panel.
    Event<CameraSystem::CameraManager::eCameraView> onViewChanged;

    // Finds every rope system under LevelsParent (inactive ones too), initialises each with
    // its index while its object is active, and activates the one the preferences name (the
    // first one when they name none that exists, or one whose map is locked).
    void Initialize();
    void StartCurrentSystem();
    // Makes `system` the only active system and starts it.
    void StartSystem(RopeSystemController& system);

    // The maps: one per rope system, by index. Map 0 is always unlocked; a later one is
    // unlocked once for good, for its unlock price, when the map before it is.
    int CurrentMap() const;
    bool IsMapUnlocked(int map) const;
    // Whether `map` is the one after the last unlocked map: the only one that can be bought.
    bool IsNextMapToUnlock(int map) const;
    // Whether `map` is the next one to unlock and the money pays for it.
    bool IsMapUnlockable(int map) const;
    // Unlocks `map` if it is unlockable (stored first, then paid for); false when it is not,
    // and when that cannot be stored (the player told, the map still locked, nothing paid).
    bool UnlockMap(int map);
    // Goes to an unlocked map other than the current one, once the game runs: what is under
    // way on the line left is finished (a merge completed, the special rope ended, the rolls
    // sold at their value), the choice is stored, and the map's line starts as at start-up.
    // False when the map cannot be travelled to now.
    bool TravelToMap(int map);
    // The knitting mode: its menu instead of the line's (onViewChanged), the knitting camera
    // and the knitting world shown; the knitting system is initialised the first time. The
    // line runs on, unseen.
    void ToKnittingSystem();
    // Back to the line's menu and the main camera; a knitting in progress stops and the
    // knitting world is hidden (the piece stays as it is).
    void ToRopeSystem();

private:
    bool isKnittingInitialized = false;
};
} // namespace LevelSystem
