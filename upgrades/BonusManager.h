#pragma once

#include <array>
#include <functional>

#include "effects/IPopupRequests.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "upgrades/IMenuGameBonusObserver.h"

class GameObject;

// Everything the game offers for a rewarded video besides the upgrades: five timed bonuses
// (double money, automatic tapping, a rope of a new colour, double speed, the special rope),
// the schedule that offers them in first-offer popups, the rate-us prompt, and the sale at
// two to five times the price. Nothing here is saved: a restart ends every bonus and begins
// the schedule anew. What the menu shows of them follows the events below.
class BonusManager : public SceneSingleton<BonusManager>, public IMenuGameBonusObserver
{
public:
    // Game seconds a timed bonus runs.
    static constexpr int BonusSeconds = 30;
    // Bonus slots, shared with the menu's lists of buttons and countdown items.
    static constexpr int Money2xSlot = 0;
    static constexpr int AutoClickSlot = 1;
    static constexpr int NewColorRopeSlot = 2;
    static constexpr int SpeedUpSlot = 3;
    static constexpr int SpecialRopeSlot = 4;
    static constexpr int SlotCount = 5;
    // Seconds the five-times sell button stays up.
    static constexpr float X5SellWindow = 15.0f;
    static constexpr int X5SellFirstMultiplier = 2;
    static constexpr int X5SellMaxMultiplier = 5;
    // The five-times offer waits this long after the rope system exists.
    static constexpr float X5SellStartDelay = 4.0f;
    // The rate-us prompt's last wait, after no popup is found open.
    static constexpr float RateUsSettleSeconds = 2.0f;

    // One record per bonus slot.
    struct Bonus
    {
        // Its button may be shown: the schedule unlocks it, nothing locks it again (the
        // new-colour one is set in the scene only).
        bool CanShow = false;
        // It runs (for the new-colour rope: its button is locked out). Changed by SetActive
        // only, which keeps the line's flag in GlobalVariables the same.
        bool Active = false;
    };
    std::array<Bonus, SlotCount> Bonuses;
    // The records under their design names.
    bool& IsMoney2xCanShow = Bonuses[Money2xSlot].CanShow;
    bool& IsAutoClickCanShow = Bonuses[AutoClickSlot].CanShow;
    bool& IsAddNewColorRopeCanShow = Bonuses[NewColorRopeSlot].CanShow;
    bool& IsSpeedUpCanShow = Bonuses[SpeedUpSlot].CanShow;
    bool& IsAddSpecialRopeCanShow = Bonuses[SpecialRopeSlot].CanShow;
    const bool& IsMoney2xActive = Bonuses[Money2xSlot].Active;
    const bool& IsAutoClickActive = Bonuses[AutoClickSlot].Active;
    const bool& IsAddNewColorRopeActive = Bonuses[NewColorRopeSlot].Active;
    const bool& IsSpeedUpActive = Bonuses[SpeedUpSlot].Active;
    const bool& IsAddSpecialRopeActive = Bonuses[SpecialRopeSlot].Active;
    // The multiplier of the next five-times sell offer, 2 to 5.
    int X5SellCurrentMultiplier = X5SellFirstMultiplier;
    // The open five-times offer was taken.
    bool X5selled = false;
    // Seconds counted toward the next bonus offer; a watched rewarded video sets it to 0.
    int PopupCounter = 0;

    // The bonus of a slot started, its countdown at the seconds given: its countdown shows
    // in its button's place.
    Event<int, int> onBonusStarted;
    // A running bonus's countdown (slot, seconds left).
    Event<int, int> onBonusCountDown;
    // The bonus of a slot ended: its countdown goes, and the buttons show as they may.
    Event<int> onBonusEnded;
    // Which bonus buttons may show has changed (a button unlocked, a reel given or not).
    Event<> onBonusesChanged;
    // The ring lost the special rope's reel: what the upgrade buttons show follows.
    Event<> onChanged;
    // The five-times sell offer opens at its multiplier, its window full.
    Event<int> onX5SellOpened;
    // The share of its window the open offer has left, 1 to 0, every frame.
    Event<float> onX5SellWindow;
    Event<> onX5SellClosed;

    // From the start-up sequence, after the upgrade and advertising managers: starts the
    // offer routines.
    void Initialize();
    // Starts or ends the bonus of `slot`: its record, and the flag of GlobalVariables that
    // the line reads for it (the new-colour rope has none).
    void SetActive(int slot, bool active);

    void On2xMoney() override;
    void OnAutoClick() override;
    void OnAddNewColorRope() override;
    void OnSpeedUp() override;
    void OnAddSpecialRope() override;
    void On5xSell() override;

    // Each asks for a rewarded video unless its bonus runs, and on a watched one starts the
    // bonus and calls `cbSuccess`. `isPopup` (the request comes from a first-offer popup)
    // only selects the analytics event.
    void TryX2money(bool isPopup, std::function<void()> cbSuccess = nullptr);
    void TryAutoClick(bool isPopup, std::function<void()> cbSuccess = nullptr);
    void TrySpeedUp(bool isPopup, std::function<void()> cbSuccess = nullptr);
    void TryAddSpecialRope(bool isPopup, std::function<void()> cbSuccess = nullptr);

    static void ShowAdNotReady();

    // The player is about to leave the active line, its merge completed: a five-times sale
    // that waited for that merge is made now, and a running special-rope bonus ends as its
    // last second would, its reel leaving the line it was put on.
    void LeaveLine();

    // Whether the new-colour bonus can give a reel now: the ring takes one, and the level
    // above the highest present is an ordinary colour. The level after the table's last
    // colour is the special rope's (which vanishes when a special-rope bonus ends and is
    // never saved) or one drawn like an earlier colour, so the bonus stops there.
    bool IsNewColorRopeAddable() const;
    // Whether the special-rope bonus can give its reel now: the ring takes one. Its button
    // and its first offer are offered only then, and a watched video that finds the ring
    // full starts nothing.
    bool IsSpecialRopeAddable() const;

    // The first offers; each returns the popup.
    GameObject& Showx2MoneyFirstOfferPopup();
    GameObject& ShowAutoClickFirstOfferPopup();
    GameObject& ShowX2SpeedFirstOfferPopup();
    GameObject& ShowSpecialRopeAddFirstOfferPopup();

    void OnRewardedWatched();
    void OnRopeAdd(int totalRopeLevel, int addedRopeLevel);

private:
    using CreatePopup = GameObject& (IPopupRequests::*)(IPopupRequests::ClaimCallback, IPopupRequests::CloseCallback);
    using TryBonus = void (BonusManager::*)(bool, std::function<void()>);
    struct Offer
    {
        int Slot;
        GameObject& (BonusManager::*Show)();
    };
    // The rotation of offers: automatic tapping, double money, double speed, special rope.
    static const std::array<Offer, 4> Offers;

    RoutineHandle specialRopeRoutine;
    RoutineHandle sellAfterMergeRoutine;
    int sellAfterMergeMultiplier = 0;

    // Asks for the video unless `isRunning`; on a watched one runs `start`, then `cbSuccess`.
    // A bonus that gives a reel passes `reelAddable`, read at the press and again when the
    // video ends: no video is asked while it is false, and a watched one that finds it false
    // says so and starts nothing (a first offer stays open).
    static void Try(bool isRunning, std::function<void()> start, std::function<void()> cbSuccess,
                    std::function<bool()> reelAddable = nullptr);
    // Whether the first offer of `slot` can be made now: a claim of it could give its bonus.
    bool IsOfferable(int slot) const;
    // A first-offer popup whose claim tries the bonus and closes the popup once it starts.
    GameObject& FirstOffer(CreatePopup create, TryBonus tryBonus);
    // The five-times sale; one the rope system cannot take while a merge runs is made as
    // soon as the merge is over.
    void Sell5x(int multiplier);

    // Counts the 30 s of the bonus of `slot` down, one second a step.
    Routine ICountDown(int slot);
    Routine IActivate2XMoney();
    Routine IActivateAutoClick();
    // The new-colour rope's 30 s lock-out, its reel added.
    Routine AddNewColorRope();
    Routine ISpeedUp();
    Routine IAddSpecialRope();
    void FinishSpecialRope();
    Routine ICheckBonus();
    Routine IPopUpCounter(float periodTime);
    Routine IRateUs();
    Routine ICheckFor5XSell();
    Routine ISellAfterMerge(int multiplier);
};
