#include "flow/GameManager.h"

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "economy/SaveSystem.h"
#include "effects/InGameAudioManager.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "ads/AdvertisingManager.h"
#include "flow/CameraManager.h"
#include "flow/MainLevelManager.h"
#include "flow/PrestigeManager.h"
#include "flow/TutorialManager.h"
#include "publisher/RemoteConfig.h"
#include "upgrades/BonusManager.h"
#include "upgrades/OfflineEarnings.h"

void GameManager::Awake()
{
    SceneSingleton::Awake();
    IGameFlow::Instance = this;
    Utility::SaveSystem::IsSaveAllowed = false;
    GameState = eState::MENU;
}

void GameManager::Start()
{
    StartRoutine(IStartLevel());
}

void GameManager::OnDestroy()
{
    if (Instance != this)
        return;
    SceneSingleton::OnDestroy();
    if (IGameFlow::Instance == this)
        IGameFlow::Instance = nullptr;
    Utility::SaveSystem::IsSaveAllowed = false;
}

Routine GameManager::IStartLevel()
{
    // A reset for golden spools that the scene before ordered is stored before anything reads
    // the store: every manager then starts on the new run.
    if (PrestigeManager::Instance != nullptr)
        PrestigeManager::Instance->Initialize();
    // Only this launch counts as the first play, however soon the game is closed again.
    IsFirstGame = Utility::PrefUtility::GetIsFirstPlay();
    if (IsFirstGame)
        Utility::PrefUtility::SetIsFirstPlay(false);
    GlobalVariables::RefreshSettingsVar();

    // The one place that fixes the order in which the managers start. Each reads what the
    // ones before it have set up: the configuration first (every reader sees the remote
    // values), the levels before anything that asks the active rope system, the menus last.
    GameConfigManager::Instance->Initialize();
    AdvertisingManager::Instance->Initialize();
    LevelSystem::MainLevelManager::Instance->Initialize();
    CoinManager::Instance->Initialize();
    InGameAudioManager::Instance->Initialize();
    CameraSystem::CameraManager::Instance->Initialize();
    BonusManager::Instance->Initialize();
    onManagersInitialized.Invoke();
    // Every manager has read its remote values: a key none of them read is named now.
    RemoteConfig::GetInstance().ReportUnread();
    co_await NextFrame();

    // The active system rebuilds its layout here, while IsSystemInitialized still refuses
    // saves, so the rebuild is not written back.
    StartGame();
    IsSystemInitialized = true;
    Utility::SaveSystem::IsSaveAllowed = true;
    // With the saved ring running, what it earned while the game was closed can be valued.
    OfflineEarnings::Instance->CheckAbsence();
    co_await NextFrame();
}

void GameManager::StartGame()
{
    LevelSystem::MainLevelManager::Instance->StartCurrentSystem();
    GameState = eState::GAME;
}

RopeSystemController* GameManager::GetActiveRopeSystem() const
{
    const auto* levels = LevelSystem::MainLevelManager::Instance;
    return levels != nullptr ? levels->ActiveRopeSystem : nullptr;
}

bool GameManager::GetIsTutorialActive() const
{
    return TutorialManager::Instance != nullptr && TutorialManager::Instance->IsTutorialActive;
}

void GameManager::Reload()
{
    GameState = eState::MENU;
    GetScene().GetEngine().LoadScene(GetScene().Name());
}
