#pragma once

#include "economy/IMoneyObserver.h"
#include "engine/core/SceneSingleton.h"

class Text;

namespace UI
{
// The money display at the top of the screen.
class MenuGlobals : public SceneSingleton<MenuGlobals>, public IMoneyObserver
{
public:
    Text* txtGold = nullptr;
    Text* txtRope = nullptr;

    // "$" and the short form of the amount.
    void SetGold(double gold);
    void SetRope(double rope);
    void OnMoneyChanged(double money) override { SetGold(money); }

protected:
    void OnDestroy() override;
};
} // namespace UI
