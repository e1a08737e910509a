#pragma once

#include <vector>

#include "engine/core/Component.h"

class Animator;
class KnitItem;
class Transform;

// Knits the item point by point while a colour is held: each point in turn shows the rope
// material of the chosen level, with a small burst of that level's merge colours, and the
// needle moves on to the next point. Knitting stops by itself at the last point. The knitted
// piece can be undone point by point and, once complete, sold for the gain of its points.
class KnittingSystem : public Component
{
public:
    // Seconds between two points while a colour is held.
    static constexpr float KnitPeriod = 0.1f;
    static constexpr float KnitEffectScale = 0.125f;
    // Pulses of a sale, as for the rolls.
    static constexpr int SellHaptic = 3;

    // Set in the scene.
    KnitItem* MItem = nullptr;
    Transform* MNeedle = nullptr;
    Animator* MNeedleAnimator = nullptr;
    // A knitting routine runs.
    bool IsKnitting = false;
    // The rope level of each knitted point, in knitting order.
    std::vector<int> KnittedLevels;

    // Collects the item's points; once, before the first colour press.
    void Initialize();
    // The needle at rest on the next point.
    void Activate();
    // Knits with rope level `reelIndex` until StopKnitting, unless knitting already runs.
    void StartKnitting(int reelIndex);
    void StopKnitting();
    // One point in the level's material; at the end of the item, stops instead.
    void Knit(int reelIndex);

    // Un-knits the last point.
    void Undo();
    // The piece's price: KnitSellSeconds of the active line's idle income, times the share
    // of its points' gains (at the stored income level) in what a whole piece of the top
    // colour's would make; so never more than those seconds' worth.
    float SellPrice() const;
    bool IsSellable() const;
    // Pays the price of a complete piece and starts a fresh one.
    void Sell();

private:
    // On the next point to knit; out of sight once the piece is complete.
    void PlaceNeedle() const;
    Routine IKnitting(int reelIndex);
};
