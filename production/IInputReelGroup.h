#pragma once

// What an input reel group reports to its rope system.
class IInputReelGroup
{
public:
    virtual ~IInputReelGroup() = default;
    // After every payout.
    virtual void OnMoneyAdd() = 0;
};
