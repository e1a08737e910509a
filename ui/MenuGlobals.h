#pragma once

#include "economy/IMoneyObserver.h"
#include "engine/core/SceneSingleton.h"

class GameObject;
class Text;

namespace UI
{
// The money display at the top of the screen, and the golden spools held beside it from the
// first reset on.
class MenuGlobals : public SceneSingleton<MenuGlobals>, public IMoneyObserver
{
public:
    Text* txtGold = nullptr;
    Text* txtRope = nullptr;
    GameObject* ObjSpools = nullptr;
    Text* TxtSpools = nullptr;

    // At the menus' step of the start-up sequence: the spools held (a reset reloads the scene,
    // so they change only between two start-ups).
    void Initialize();

    // "$" and the short form of the amount.
    void SetGold(double gold);
    void SetRope(double rope);
    void OnMoneyChanged(double money) override { SetGold(money); }

protected:
    void OnDestroy() override;
};
} // namespace UI
