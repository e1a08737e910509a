#include "flow/MainLevelManager.h"

#include <cmath>
#include <string>

#include "ads/TavrinEventManager.h"
#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "flow/TutorialManager.h"
#include "knitting/KnittingSystem.h"
#include "production/RopeSystemController.h"
#include "upgrades/BonusManager.h"
#include "upgrades/UpgradeManager.h"

namespace LevelSystem
{

void MainLevelManager::Initialize()
{
    if (LevelsParent == nullptr)
    {
        Log::Error("MainLevelManager: LevelsParent is not set; there is no production line");
        return;
    }
    const auto found = LevelsParent->GetGameObject().GetComponentsInChildren<RopeSystemController>(true);
    RopeSystems.insert(RopeSystems.end(), found.begin(), found.end());
    for (std::size_t i = 0; i < RopeSystems.size(); ++i)
    {
        GameObject& object = RopeSystems[i]->GetGameObject();
        object.SetActive(true);
        RopeSystems[i]->Initialize(static_cast<int>(i));
        object.SetActive(false);
    }
    for (RopeSystemController* system : RopeSystems)
        system->GetGameObject().SetActive(false);
    if (RopeSystems.empty())
    {
        Log::Error("MainLevelManager: no rope system under LevelsParent");
        return;
    }

    int index = Utility::PrefUtility::GetCurrentRopeSystem();
    if (index < 0 || index >= static_cast<int>(RopeSystems.size()))
    {
        Log::Error("PREF_CURRENT_ROPE_SYSTEM names rope system " + std::to_string(index) +
                   ", which does not exist; using rope system 0");
        index = 0;
    }
    else if (!IsMapUnlocked(index))
    {
        // The game stores only unlocked maps here: a store changed by hand gets no map free.
        Log::Error("PREF_CURRENT_ROPE_SYSTEM names rope system " + std::to_string(index) +
                   ", whose map is locked; using rope system 0");
        index = 0;
    }
    ActiveRopeSystem = RopeSystems[static_cast<std::size_t>(index)];
    ActiveRopeSystem->GetGameObject().SetActive(true);
}

void MainLevelManager::StartCurrentSystem()
{
    if (ActiveRopeSystem != nullptr)
        StartSystem(*ActiveRopeSystem);
}

void MainLevelManager::StartSystem(RopeSystemController& system)
{
    StopAllRoutines();
    for (RopeSystemController* each : RopeSystems)
    {
        // The system about to start is switched off here too if it was active, so it goes off and
        // on again even when it is restarted.
        if (each->GetGameObject().ActiveSelf())
            each->GetGameObject().SetActive(false);
    }
    ActiveRopeSystem = &system;
    system.GetGameObject().SetActive(true);
    system.StartSystem();
    // Comes last because the tutorial's routine takes its rope system from ActiveRopeSystem, which
    // must already be the new one.
    if (TutorialManager::Instance != nullptr)
        TutorialManager::Instance->CheckTutorial();
}

int MainLevelManager::CurrentMap() const
{
    return Utility::PrefUtility::GetCurrentMap();
}

bool MainLevelManager::IsMapUnlocked(int map) const
{
    return map >= 0 && map < static_cast<int>(RopeSystems.size()) && Utility::PrefUtility::IsMapUnlocked(map);
}

bool MainLevelManager::IsNextMapToUnlock(int map) const
{
    return map > 0 && map < static_cast<int>(RopeSystems.size()) && !IsMapUnlocked(map) && IsMapUnlocked(map - 1);
}

bool MainLevelManager::IsMapUnlockable(int map) const
{
    if (!IsNextMapToUnlock(map))
        return false;
    const double price = GameConfigManager::Instance->MapUnlockPrice(map);
    return std::isfinite(price) && price <= CoinManager::Instance->Money;
}

bool MainLevelManager::UnlockMap(int map)
{
    if (!IsMapUnlockable(map))
        return false;
    // Stored, then paid for: a crash between the two leaves the map unlocked, never the
    // money spent for nothing. A price that cannot be stored locks it again.
    const double price = GameConfigManager::Instance->MapUnlockPrice(map);
    if (!Utility::PrefUtility::SetMapUnlocked(map, true) || !CoinManager::Instance->Spend(price))
    {
        Utility::PrefUtility::SetMapUnlocked(map, false);
        UpgradeManager::ShowNotSaved("the map");
        return false;
    }
    Log::Info("Map unlocked:" + std::to_string(map));
    TavrinEventManager::Instance->MapUnlock(map);
    onChanged.Invoke();
    return true;
}

bool MainLevelManager::TravelToMap(int map)
{
    const bool running = GameManager::Instance != nullptr && GameManager::Instance->GameState == GameManager::eState::GAME;
    if (!running || !IsMapUnlocked(map) || ActiveRopeSystem == nullptr || ActiveRopeSystem->Index == map)
        return false;
    RopeSystemController& left = *ActiveRopeSystem;
    // Nothing is left behind, in this order: the merge is completed (it is paid for, and
    // ending the special rope rebuilds the ring under it); a five-times sale that waited for
    // it is made, the special rope's reel goes with the line it was put on; what rolls
    // remain are sold at their value while the map left is still the one they are valued on.
    left.CompleteMerge();
    BonusManager::Instance->LeaveLine();
    left.SellAllRolls();
    if (GlobalVariables::Is2XActive)
        left.Deactivate2XMoney();
    // The tutorial teaches the first map's line: it ends with leaving it.
    if (TutorialManager::Instance != nullptr)
        TutorialManager::Instance->EndTutorial();

    Utility::PrefUtility::SetCurrentRopeSystem(map);
    UpgradeManager::Instance->OnMapChanged();
    StartSystem(*RopeSystems[static_cast<std::size_t>(map)]);
    // A double money still running goes on on the new line, its money point with it.
    if (GlobalVariables::Is2XActive)
        ActiveRopeSystem->Activate2XMoney();
    onChanged.Invoke();
    Log::Info("Map travel:" + std::to_string(map));
    TavrinEventManager::Instance->MapTravel(map);
    return true;
}

void MainLevelManager::ToKnittingSystem()
{
    if (MKnittingSystem == nullptr)
    {
        Log::Error("MainLevelManager: MKnittingSystem is not set; there is no knitting mode");
        return;
    }
    // The knitting world is shown only with its view.
    MKnittingSystem->GetGameObject().SetActive(true);
    if (!isKnittingInitialized)
    {
        MKnittingSystem->Initialize();
        isKnittingInitialized = true;
    }
    onViewChanged.Invoke(CameraSystem::CameraManager::eCameraView::KNITTING);
    CameraSystem::CameraManager::Instance->SetCameraView(CameraSystem::CameraManager::eCameraView::KNITTING);
}

void MainLevelManager::ToRopeSystem()
{
    if (MKnittingSystem != nullptr)
    {
        if (MKnittingSystem->IsKnitting)
            MKnittingSystem->StopKnitting();
        MKnittingSystem->GetGameObject().SetActive(false);
    }
    onViewChanged.Invoke(CameraSystem::CameraManager::eCameraView::MAIN);
    CameraSystem::CameraManager::Instance->SetCameraView(CameraSystem::CameraManager::eCameraView::MAIN);
}
} // namespace LevelSystem
