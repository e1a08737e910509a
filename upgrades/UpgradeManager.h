#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/IMenuGameUpgradesObserver.h"

class UIExtraRopeOfferAfterMerge;

// Carries out the three upgrades (add rope, merge ropes, income), paid with money or, as
// their free variants, with a rewarded video; a used free variant is withdrawn for a
// cooldown. After merges it decides when to offer an extra rope of the level just made. It
// owns no reels: it moves the upgrade counters, spends money and asks the active rope system.
class UpgradeManager : public Component, public UI::IMenuGameUpgradesObserver
{
public:
    static inline UpgradeManager* Instance = nullptr;

    // Haptic pulses of an upgrade.
    static constexpr int UpgradeHaptic = 2;
    // The extra-rope offer waits this long after the merge before it asks.
    static constexpr float ExtraRopeAskDelay = 1.0f;
    // The offer needs this share of PopupPeriod since the last popup.
    static constexpr float ExtraRopePopupGap = 0.7f;

    bool isExtraRopeAfterMergedCorutineActivate = false;
    int RopeMergeCountInLifecycle = 0;
    int ExtraRopeOfferPeriodCheck = 0;
    // After every rope added through the add-rope path: (add-rope level, rope level added).
    Event<int, int> onRopeAdd;
    bool TryExstraRopeOfferNextMerge = false;
    bool IsAddRopeFreeAvailable = true;
    bool IsMergeFreeAvailable = true;
    bool IsIncomeUpgradeFreeAvailable = true;

    // Becomes the menu's upgrades observer.
    void Initialize();

    void OnAdd() override;
    void OnFreeAddRope() override;
    void OnMerge() override;
    void OnFreeMergeRopes() override;
    void OnIncomeUpgrade() override;
    void OnFreeIncome() override;

    // One reel of `level` (the new-colour rope bonus: a level above the highest when its
    // video was asked for); no guard, no add-rope level, no onRopeAdd.
    void AddRopeNewColor(int level);
    // The claim of an open extra-rope popup.
    void AddExtraRopeOffer(UIExtraRopeOfferAfterMerge& popup, int offeredRopeLevel);

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;

private:
    bool CanAddRope() const;
    // Whether `price` is a number the money covers.
    static bool CanPay(float price);
    // Takes the price (none for a free variant).
    static void Charge(float price);
    bool CanMerge() const;
    // Adds a reel of `level` and counts it, taking `price` for it (0 for a free one).
    void AddRope(int level, float price = 0.0f);
    void MergeRopes();
    void OnMerged(int newRopeLevel, int maxLevelBeforeMerge);
    void IncomeUpgrade(float price = 0.0f);
    void Haptic();

    Routine IAskForExtraRope(int newRopeLevel);
    Routine IDelayForAddUpgrade();
    Routine IDelayForMerge();
    Routine IIncomeUpgrade();
};
