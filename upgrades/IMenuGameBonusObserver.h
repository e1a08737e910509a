#pragma once

// The bonus buttons and the five-times sell button of the game menu: the bonus manager, which
// the menu takes as its bonus observer.
class IMenuGameBonusObserver
{
public:
    virtual ~IMenuGameBonusObserver() = default;
    virtual void On2xMoney() = 0;
    virtual void OnAutoClick() = 0;
    virtual void OnAddNewColorRope() = 0;
    virtual void OnSpeedUp() = 0;
    virtual void OnAddSpecialRope() = 0;
    virtual void On5xSell() = 0;
};
