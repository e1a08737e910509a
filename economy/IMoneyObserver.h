#pragma once

// Whoever shows the player's money (the header): told of every change, the first reading
// included.
class IMoneyObserver
{
public:
    virtual ~IMoneyObserver() = default;
    virtual void OnMoneyChanged(double money) = 0;
};
