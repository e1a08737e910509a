/*
 * Collects the scene's rope systems, keeps one of them active and switches the screen between the
 * production line and the knitting mode. Initialize only selects and activates a system;
 * StartCurrentSystem sets it running later, through StartSystem. The two mode switches change the
 * menu, the camera and the knitting world together and leave ActiveRopeSystem alone.
 */
#include "flow/MainLevelManager.h"

#include <string>

#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "flow/CameraManager.h"
#include "flow/TutorialManager.h"
#include "knitting/KnittingSystem.h"
#include "production/RopeSystemController.h"
#include "ui/MainSceneMenuTransition.h"

namespace LevelSystem
{
void MainLevelManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void MainLevelManager::Initialize()
{
    if (LevelsParent == nullptr)
    {
        Log::Error("MainLevelManager: LevelsParent is not set; there is no production line");
        return;
    }
    // The argument true includes inactive objects, so a system saved switched off in the scene
    // still gets an index.
    const auto found = LevelsParent->GetGameObject().GetComponentsInChildren<RopeSystemController>(true);
    RopeSystems.insert(RopeSystems.end(), found.begin(), found.end());
    for (std::size_t i = 0; i < RopeSystems.size(); ++i)
    {
        GameObject& object = RopeSystems[i]->GetGameObject();
        object.SetActive(true);
        RopeSystems[i]->Initialize(static_cast<int>(i));
        // Switched off again at once, so that after the loops only the chosen system is turned on.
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
    // With three systems, 0 to 2 are accepted, while -1 or 3 falls back to 0. Only the local index
    // is corrected; the stored preference is left as it was.
    if (index < 0 || index >= static_cast<int>(RopeSystems.size()))
    {
        Log::Error("PREF_CURRENT_ROPE_SYSTEM names rope system " + std::to_string(index) +
                   ", which does not exist; using rope system 0");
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

void MainLevelManager::ToKnittingSystem()
{
    if (MKnittingSystem == nullptr)
    {
        Log::Error("MainLevelManager: MKnittingSystem is not set; there is no knitting mode");
        return;
    }
    // The knitting world is shown only with its view.
    MKnittingSystem->GetGameObject().SetActive(true);
    // Once only: a second Initialize would clear the knitted levels and hide the points of a piece
    // in progress, so later visits find the piece as it was left.
    if (!isKnittingInitialized)
    {
        MKnittingSystem->Initialize();
        isKnittingInitialized = true;
    }
    UI::MainSceneMenuTransition::Instance->Activate(UI::MainSceneMenuTransition::KnittingPanel);
    CameraSystem::CameraManager::Instance->SetCameraView(CameraSystem::CameraManager::eCameraView::KNITTING);
}

void MainLevelManager::ToRopeSystem()
{
    if (MKnittingSystem != nullptr)
    {
        // Stopped before its object is hidden, so the knitting routine ends and the needle's
        // animator is reset.
        if (MKnittingSystem->IsKnitting)
            MKnittingSystem->StopKnitting();
        MKnittingSystem->GetGameObject().SetActive(false);
    }
    UI::MainSceneMenuTransition::Instance->Activate(UI::MainSceneMenuTransition::GamePanel);
    CameraSystem::CameraManager::Instance->SetCameraView(CameraSystem::CameraManager::eCameraView::MAIN);
}
} // namespace LevelSystem
