#pragma once

namespace UI
{
// The bonus buttons and the five-times sell button: the bonus manager.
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
} // namespace UI
