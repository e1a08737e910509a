#pragma once

#include "engine/core/Component.h"

class IMoneyObserver;

// The player's money during a run. Every change goes through AddCoin and is written to the
// preference store at once, so the amount on disk is never behind the one on screen.
class CoinManager : public Component
{
public:
    static inline CoinManager* Instance = nullptr;

    // 0 until Initialize; no bounds (spenders check the amount first).
    float Money = 0.0f;
    // Shows the money; handed in by the start-up sequence before Initialize. May stay null.
    IMoneyObserver* MObserver = nullptr;

    // From the start-up sequence: Reset.
    void Initialize();
    // Money = the stored amount.
    void Reset();
    // Adds `value` (negative to spend) and stores the new amount.
    void AddCoin(float value);

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;

private:
    void Show() const;
};
