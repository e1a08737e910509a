#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Animator;
class KnitItem;
class Transform;

// Knits the item point by point while a colour is held: each point in turn shows the rope
// material of the chosen level, with a small burst of that level's merge colours, and the
// needle moves on to the next point. Knitting stops by itself at the last point. The knitted
// piece can be undone point by point and, once complete, sold: for its points' share of some
// seconds of the line's idle income, and never for more than the time it was held is worth.
class KnittingSystem : public Component
{
public:
    // Seconds between two points while a colour is held.
    static constexpr float KnitPeriod = 0.1f;
    static constexpr float KnitEffectScale = 0.125f;
    // Pulses of a sale, as for the rolls.
    static constexpr int SellHaptic = 3;
    // A second of holding a colour earns at most this share of a second of the line's idle
    // income. The line runs on, idle, while the knitting is shown: so knitting adds half the
    // idle income at most, where tapping the line four times a second runs it at full speed.
    static constexpr float HeldSecondIncomeShare = 0.5f;

    // Set in the scene.
    KnitItem* MItem = nullptr;
    Transform* MNeedle = nullptr;
    Animator* MNeedleAnimator = nullptr;
    // A knitting routine runs.
    bool IsKnitting = false;
    // The rope level of each knitted point, in knitting order.
    std::vector<int> KnittedLevels;
    // Game time a colour was held for this piece, ended holds only; 0 for a fresh piece. An
    // undo leaves it: the time was spent, and knitting the points again is held again.
    float HeldSeconds = 0.0f;
    // A piece sold, for the price given (the money is in the wallet by then).
    Event<double> onSold;
    // After a sale: what the upgrade buttons show follows the money.
    Event<> onChanged;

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
    // The piece's price, the smaller of two amounts of the active line's idle income:
    // KnitSellSeconds of it, times the share of its points' gains (at the stored income
    // level) in what a whole piece of the top colour's would make; and HeldSecondIncomeShare
    // of it for each second the piece was held, a hold still running included.
    double SellPrice() const;
    bool IsSellable() const;
    // Pays the price of a complete piece and starts a fresh one.
    void Sell();

private:
    // On the next point to knit; out of sight once the piece is complete.
    void PlaceNeedle() const;
    // HeldSeconds and the hold running, if any.
    float HeldSecondsNow() const;
    Routine IKnitting(int reelIndex);

    // Game time (the clock's) at which the running hold began.
    double holdStart = 0.0;
};
