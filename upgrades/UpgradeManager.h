#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "economy/PrefUtility.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "production/RopeSystemController.h"
#include "ui/IMenuGameUpgradesObserver.h"

class UIExtraRopeOfferAfterMerge;

// Carries out the three upgrades (add rope, merge ropes, income), paid with money or, as
// their free variants, with a rewarded video; a used free variant is withdrawn for a
// cooldown. After merges it decides when to offer an extra rope of the level just made. It
// owns no reels: it moves the upgrade counters, spends money and asks the active rope system.
// An upgrade is made whole or not at all: when one of its stores cannot be written (a full
// disk), what the earlier ones stored is put back, nothing is charged or counted, the ring is
// as it was, a free variant stays offered, and the player is told (ShowNotSaved).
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
    // What a watched free-merge video says when the ring has no merge left (a special rope
    // whose reel gave a full ring its lift ended while the video played).
    static constexpr const char* NothingToMergeMessage = "NOTHING TO MERGE!";
    // What a purchase says that could not be stored, and so was not made.
    static constexpr const char* NotSavedMessage = "NOT SAVED";

    bool isExtraRopeAfterMergedCorutineActivate = false;
    int RopeMergeCountInLifecycle = 0;
    int ExtraRopeOfferPeriodCheck = 0;
    // After every rope added through the add-rope path: (add-rope level, rope level added).
    Event<int, int> onRopeAdd;
    bool TryExstraRopeOfferNextMerge = false;
    // Whether each free variant of the map being played is out of its cooldown.
    bool IsAddRopeFreeAvailable = true;
    bool IsMergeFreeAvailable = true;
    bool IsIncomeUpgradeFreeAvailable = true;
    // The same flags of the maps not being played: each map has its own cooldowns, and one
    // begun on a map runs on while another is played.
    struct FreeVariants
    {
        bool IsAddRopeFreeAvailable = true;
        bool IsMergeFreeAvailable = true;
        bool IsIncomeUpgradeFreeAvailable = true;
    };
    std::array<FreeVariants, Utility::PrefUtility::MapCount> OtherMapsFree;

    // Becomes the menu's upgrades observer.
    void Initialize();

    // Whether an upgrade at `level` has a next step that can be had at all: its price is a
    // number, and a step raises the level (the largest integer is the last). One that has
    // not shows MAX, and neither money nor a video buys it.
    static bool IsStepPossible(int level, double price);

    void OnAdd() override;
    void OnFreeAddRope() override;
    void OnMerge() override;
    void OnFreeMergeRopes() override;
    void OnIncomeUpgrade() override;
    void OnFreeIncome() override;

    // One reel of `level` (the new-colour rope bonus: a level above the highest when its
    // video was asked for); no guard, no add-rope level, no onRopeAdd. False, the player
    // told, when its layout cannot be written: no reel is given.
    bool AddRopeNewColor(int level);
    // A purchase not made because one of its stores could not be written: "NOT SAVED" rising
    // from the centre of the screen as the not-ready message does, and one error line naming
    // `purchase` ("the rope").
    static void ShowNotSaved(const std::string& purchase);
    // The claim of an open extra-rope popup.
    void AddExtraRopeOffer(UIExtraRopeOfferAfterMerge& popup, int offeredRopeLevel);
    // The player goes from map `from` to map `to`: the flags above become `to`'s, and an
    // extra rope about to be offered for a merge on `from` is put off to a later merge (its
    // level is `from`'s, not a reel for the new line).
    void OnMapChanged(int from, int to);

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;

private:
    bool CanAddRope() const;
    // Whether the money covers `price`.
    static bool CanPay(double price);
    bool CanMerge() const;
    // Adds a reel of `level` and counts it, taking `price` for it (0 for a free one); false,
    // with nothing changed, when that cannot be stored.
    bool AddRope(int level, double price = 0.0);
    // Starts a merge and takes `price` for it (0 for a free one); false, with nothing changed,
    // when that cannot be stored. At the merge's end, one that cannot be stored is put back,
    // its price given back, and `putBackVariant` (if any) offers its free variant again.
    bool MergeRopes(double price, std::function<void()> putBackVariant = nullptr);
    void OnMerged(const RopeSystemController::MergeEnd& end, double price,
                  const std::function<void()>& putBackVariant);
    bool IncomeUpgrade(double price = 0.0);
    // The player told, and the buttons showing the upgrades as they still stand.
    void NotSaved(const std::string& purchase);
    void Haptic();

    Routine IAskForExtraRope(int newRopeLevel);
    RoutineHandle askForExtraRope;
    // The free merge's cooldown: stopped when the merge cannot be kept at its end.
    RoutineHandle freeMergeCooldown;
    // A cooldown of `map` is over: the flag of that map's variant is set again.
    void MakeAvailable(int map, bool UpgradeManager::*current, bool FreeVariants::*other);
    Routine IDelayForAddUpgrade(int map);
    Routine IDelayForMerge(int map);
    Routine IIncomeUpgrade(int map);
};
