#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "production/IGameFlow.h"

// The game state and the start-up sequence: on its first frame it initialises every manager
// in a fixed order, and then the menus, one frame later starts the active rope system, enters
// GAME and offers what the line earned while the game was closed. It answers the parts
// under the flow for it (IGameFlow).
class GameManager : public SceneSingleton<GameManager>, public IGameFlow
{
public:
    // The scene's one GameManager, not the IGameFlow it also answers as.
    using SceneSingleton<GameManager>::Instance;

    enum class eState
    {
        MENU = 0,
        GAME = 1,
        // Declared, never entered.
        FINISHING = 2,
    };

    eState GameState = eState::MENU;
    // False until the start-up sequence has started the game; reel layout saves wait for it
    // (SaveSystem::IsSaveAllowed follows it).
    bool IsSystemInitialized = false;
    // This launch is the first play on the device; fixed for the scene's life.
    bool IsFirstGame = false;
    // Raised once by the start-up sequence, when every manager is initialised: the menus,
    // which read them all, start here (they sit above the game's logic, which never names
    // them). Whoever builds the menus listens before the first frame.
    Event<> onManagersInitialized;

    // Starts the active rope system, then GAME.
    void StartGame();
    // Back to MENU and a fresh build of the scene, which repeats the whole start-up.
    void Reload();

    RopeSystemController* GetActiveRopeSystem() const override;
    bool IsGameRunning() const override { return GameState == eState::GAME; }
    bool GetIsSystemInitialized() const override { return IsSystemInitialized; }
    bool GetIsFirstGame() const override { return IsFirstGame; }
    bool GetIsTutorialActive() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine IStartLevel();
};
