#pragma once

// What an output reel reports to its rope system.
class IOutputReelController
{
public:
    virtual ~IOutputReelController() = default;
    virtual void OnRollCreated(int rollCount) = 0;
    virtual void OnRollPartCreated() = 0;
    virtual void OnRollSell() = 0;
};
