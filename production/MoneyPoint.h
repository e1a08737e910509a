#pragma once

#include <vector>

#include "engine/core/Component.h"

class Transform;

// Where passing rope earns money: every half turn of the ring it values the reels' rope
// levels and pulses its visuals.
class MoneyPoint : public Component
{
public:
    static constexpr float PulsePeak = 1.5f;
    static constexpr float PulseSpeed = 6.0f;

    // The visuals, set in the scene: the first is the normal look, the others show only
    // during double money. All of them pulse on a payout.
    std::vector<Transform*> Scale;

    // Only the first entry shown.
    void Initialize();
    void Activate2XMoneyPoint();
    void Deactivate2XMoneyPoint();
    // Restarts the pulse of every entry and returns CalculateMoney(ropeLevels).
    double Collect(const std::vector<int>& ropeLevels);
    // One payout for these reels: their money point gains at the current income level,
    // doubled during double money.
    double CalculateMoney(const std::vector<int>& ropeLevels) const;

private:
    void ShowOnlyFirst();
    Routine IPulse(Transform* entry);
};
