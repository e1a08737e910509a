#pragma once

class RopeSystemController;

// The game's flow as the parts under it read it: the line the player plays, where the
// start-up sequence stands and whether the tutorial runs. The flow (the game manager, the
// level manager, the tutorial) sits above the line, the upgrades and the knitting, which
// never name it: the game manager answers for all of it, and sets Instance while it exists.
class IGameFlow
{
public:
    static inline IGameFlow* Instance = nullptr;

    virtual ~IGameFlow() = default;
    // The level manager's ActiveRopeSystem: null while there is none (before it has chosen).
    virtual RopeSystemController* GetActiveRopeSystem() const = 0;
    // The state is GAME: the start-up sequence has started the line.
    virtual bool IsGameRunning() const = 0;
    // The game manager's IsSystemInitialized and IsFirstGame.
    virtual bool GetIsSystemInitialized() const = 0;
    virtual bool GetIsFirstGame() const = 0;
    // The tutorial's IsTutorialActive (false with no tutorial).
    virtual bool GetIsTutorialActive() const = 0;
};
