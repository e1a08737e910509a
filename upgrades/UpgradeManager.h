#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/SceneSingleton.h"
#include "economy/PrefUtility.h"
#include "economy/UpgradeKind.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "production/RopeSystemController.h"
#include "upgrades/IMenuGameUpgradesObserver.h"

class TavrinEventManager;

// Carries out the three upgrades (add rope, merge ropes, income), paid with money or, as
// their free variants, with a rewarded video; a used free variant is withdrawn for a
// cooldown, on the map it was used on. Each kind is bought, given for a video and cooled down
// by one path that reads the kind's record (Of) and its terms (TermsOf); only the step itself
// (a reel, a merge, an income level) is the kind's own. After merges it decides when to offer
// an extra rope of the level just made. It owns no reels: it moves the upgrade counters,
// spends money and asks the active rope system.
// An upgrade is made whole or not at all: when one of its stores cannot be written (a full
// disk), what the earlier ones stored is put back, nothing is charged or counted, the ring is
// as it was, a free variant stays offered, and the player is told (ShowNotSaved).
class UpgradeManager : public SceneSingleton<UpgradeManager>, public IMenuGameUpgradesObserver
{
public:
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
    // After every upgrade made (and every one not made, as it could not be stored): what the
    // upgrade buttons show follows.
    Event<> onChanged;
    bool TryExstraRopeOfferNextMerge = false;

    // What one upgrade kind is to the manager and to its button.
    struct Upgrade
    {
        UpgradeKind Kind;
        // Its short name, and the design's name of its free variant's flag, as the state dump
        // reports them.
        const char* Name;
        const char* FreeAvailableName;
        // What the line must allow for a step besides not merging (none for income), and what
        // a watched free video says when the line no longer allows it.
        bool (RopeSystemController::*LineTakes)() const;
        const char* NoLongerMessage;
        // Whether its button shows MAX, rather than LOCKED, while the line does not allow a
        // step: a full ring takes no rope, while a ring with nothing to merge may have later.
        bool IsMaxWhileLineRefuses;
        // The analytics it sends: the paid step's once paid for; the free variant's on the
        // press, on a watched video and on a cancelled one. Null where it sends none.
        void (TavrinEventManager::*Bought)();
        void (TavrinEventManager::*FreeClicked)();
        void (TavrinEventManager::*FreeGiven)();
        void (TavrinEventManager::*FreeFailed)();
        // What a step that cannot be stored names, paid for and free ("the rope").
        const char* Purchase;
        const char* FreePurchase;
    };
    static const Upgrade& Of(UpgradeKind kind);

    // Whether the free variant of `kind` on the map being played is out of its cooldown
    // (IsAddRopeFreeAvailable, IsMergeFreeAvailable, IsIncomeUpgradeFreeAvailable). Each map
    // has its own cooldowns: one begun on a map runs on while another is played.
    bool IsFreeAvailable(UpgradeKind kind) const;
    // Whether `line` (none: no line) has room for a step of `kind`, merging or not.
    static bool DoesLineTake(UpgradeKind kind, const RopeSystemController* line);

    // Whether an upgrade at `level` has a next step that can be had at all: its price is a
    // number, and a step raises the level (the largest integer is the last). One that has
    // not shows MAX, and neither money nor a video buys it.
    static bool IsStepPossible(int level, double price);

    void OnAdd() override { Buy(UpgradeKind::AddRope); }
    void OnFreeAddRope() override { AskForFree(UpgradeKind::AddRope); }
    void OnMerge() override { Buy(UpgradeKind::Merge); }
    void OnFreeMergeRopes() override { AskForFree(UpgradeKind::Merge); }
    void OnIncomeUpgrade() override { Buy(UpgradeKind::Income); }
    void OnFreeIncome() override { AskForFree(UpgradeKind::Income); }

    // One reel of `level` (the new-colour rope bonus: a level above the highest when its
    // video was asked for); no guard, no add-rope level, no onRopeAdd. False, the player
    // told, when its layout cannot be written: no reel is given.
    bool AddRopeNewColor(int level);
    // A purchase not made because one of its stores could not be written: "NOT SAVED" rising
    // from the centre of the screen as the not-ready message does, and one error line naming
    // `purchase` ("the rope").
    static void ShowNotSaved(const std::string& purchase);
    // The claim of an open extra-rope popup; `closeOffer` closes it once the rope is given.
    void AddExtraRopeOffer(int offeredRopeLevel, std::function<void()> closeOffer);
    // The player goes to another map: an extra rope about to be offered for a merge on the
    // map left is put off to a later merge (its level is that map's, not a reel for the new
    // line).
    void OnMapChanged();

private:
    // Whether the line, not merging, has room for a step of `kind`.
    bool CanTake(UpgradeKind kind) const;
    // Whether the next step of `kind` on the map played can be had at all (IsStepPossible).
    static bool IsNextStepPossible(UpgradeKind kind);
    // Whether the money covers `price`.
    static bool CanPay(double price);
    // The paid variant of `kind`; the free one's press, and its reward once the video is watched.
    void Buy(UpgradeKind kind);
    void AskForFree(UpgradeKind kind);
    void GiveFree(UpgradeKind kind);
    // The step of `kind` for `price` (0 for a free one); false, with nothing changed, when it
    // cannot be stored. `putBackVariant` is for a merge (MergeRopes).
    bool MakeStep(UpgradeKind kind, double price, std::function<void()> putBackVariant = nullptr);
    // Raises the level of `kind` and takes `price`, the level first: a crash between them
    // gives the step, never takes the money for nothing. False, the level put back, when
    // either cannot be stored.
    static bool CountAndPay(UpgradeKind kind, double price);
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
    // By map, then kind: the free variants used and not yet out of their cooldown.
    std::array<std::array<bool, UpgradeKindCount>, Utility::PrefUtility::MapCount> isFreeCoolingDown{};
    // Each kind's last cooldown begun: stopped when its step cannot be kept at its end.
    std::array<RoutineHandle, UpgradeKindCount> freeCooldowns;
    // Withdraws the free variant of `kind` on `map` for its cooldown, then offers it again.
    Routine IFreeCooldown(UpgradeKind kind, int map);
};
