#pragma once

#include "engine/core/Component.h"

// The game state and the start-up sequence: on its first frame it initialises every manager
// in a fixed order, one frame later starts the active rope system, enters GAME and offers
// what the line earned while the game was closed.
class GameManager : public Component
{
public:
    enum class eState
    {
        MENU = 0,
        GAME = 1,
        // Declared, never entered.
        FINISHING = 2,
    };

    static inline GameManager* Instance = nullptr;

    eState GameState = eState::MENU;
    // False until the start-up sequence has started the game; reel layout saves wait for it
    // (SaveSystem::IsSaveAllowed follows it).
    bool IsSystemInitialized = false;
    // This launch is the first play on the device; fixed for the scene's life.
    bool IsFirstGame = false;

    // Starts the active rope system, then GAME.
    void StartGame();
    // Back to MENU and a fresh build of the scene, which repeats the whole start-up.
    void Reload();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine IStartLevel();
};
