#include "upgrades/BonusManager.h"

#include <algorithm>

#include <string>

#include "ads/AdvertisingManager.h"
#include "ads/TavrinEventManager.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "effects/IPopupRequests.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "production/IGameFlow.h"
#include "production/RopeSystemController.h"
#include "upgrades/RewardedRequest.h"
#include "upgrades/UpgradeManager.h"

namespace
{
// Seconds between two looks at an open popup.
constexpr float PopupPollSeconds = 0.25f;

// Read afresh at each use: the active system is the one running now.
RopeSystemController* Line()
{
    return IGameFlow::Instance != nullptr ? IGameFlow::Instance->GetActiveRopeSystem() : nullptr;
}

TavrinEventManager& Events()
{
    return *TavrinEventManager::Instance;
}

GameConfigManager& Config()
{
    return *GameConfigManager::Instance;
}

IPopupRequests& Popups()
{
    return *IPopupRequests::Instance;
}

bool IsSystemInitialized()
{
    return IGameFlow::Instance != nullptr && IGameFlow::Instance->GetIsSystemInitialized();
}

bool IsTutorialActive()
{
    return IGameFlow::Instance != nullptr && IGameFlow::Instance->GetIsTutorialActive();
}

bool HasReels(const RopeSystemController* line)
{
    return line != nullptr && line->RopesCount() > 0;
}
} // namespace

// The order is both the unlocking order of the first game and the order of the endless rotation.
// The new-colour slot has no entry, so ICheckBonus shows no popup for it.
const std::array<BonusManager::Offer, 4> BonusManager::Offers = {{
    {AutoClickSlot, &BonusManager::ShowAutoClickFirstOfferPopup},
    {Money2xSlot, &BonusManager::Showx2MoneyFirstOfferPopup},
    {SpeedUpSlot, &BonusManager::ShowX2SpeedFirstOfferPopup},
    {SpecialRopeSlot, &BonusManager::ShowSpecialRopeAddFirstOfferPopup},
}};

void BonusManager::Initialize()
{
    // The global flags outlive a scene: a reloaded one starts with no bonus running, as a
    // restart does.
    for (int slot = 0; slot < SlotCount; ++slot)
        SetActive(slot, false);
    UpgradeManager::Instance->onRopeAdd.AddListener(
        [this](int totalRopeLevel, int addedRopeLevel) { OnRopeAdd(totalRopeLevel, addedRopeLevel); });
    AdvertisingManager::Instance->OnRewardedWatched.AddListener([this] { OnRewardedWatched(); });
    StartRoutine(ICheckFor5XSell());
    StartRoutine(ICheckBonus());
    // A build with no store to send a player to (the browser, the desktop package) never asks,
    // and stores nothing: a later build with a link asks in its own time.
    if (!Utility::PrefUtility::IsRateUsAsked() && !Config().RateUsLink.empty())
        StartRoutine(IRateUs());
}

// ---- Timed bonuses ----

void BonusManager::Try(bool isRunning, std::function<void()> start, std::function<void()> cbSuccess,
                       std::function<bool()> reelAddable)
{
    if (isRunning || (reelAddable && !reelAddable()))
        return;
    RewardedRequest::Show([start = std::move(start), cbSuccess = std::move(cbSuccess),
                           reelAddable = std::move(reelAddable)] {
        if (reelAddable && !RewardedRequest::CanStillGive(reelAddable(), RewardedRequest::NoRoomMessage))
            return;
        start();
        if (cbSuccess)
            cbSuccess();
    });
}

void BonusManager::On2xMoney()
{
    // False marks a press of the menu button in the reported event; the offer popups pass true
    // through FirstOffer.
    TryX2money(false);
}

void BonusManager::OnAutoClick()
{
    TryAutoClick(false);
}

void BonusManager::OnSpeedUp()
{
    TrySpeedUp(false);
}

void BonusManager::OnAddSpecialRope()
{
    TryAddSpecialRope(false);
}

void BonusManager::OnAddNewColorRope()
{
    // No video is asked for a reel the ring could not take.
    if (IsAddNewColorRopeActive || !IsNewColorRopeAddable())
        return;
    // The reel the button offers now, whatever a merge finishing during the video does.
    const int level = Line()->GetCurrentMaxRopeLevel() + 1;
    RewardedRequest::Show([this, level] {
        // The ring may have filled while the video played: the watched video then gets a
        // message, and the button no lock-out.
        const RopeSystemController* line = Line();
        if (!RewardedRequest::CanStillGive(line != nullptr && line->IsReelAddable(), RewardedRequest::NoRoomMessage))
            return;
        SetActive(NewColorRopeSlot, true);
        // A reel that cannot be stored is not given (the player is told), and the button stays.
        if (!UpgradeManager::Instance->AddRopeNewColor(
                std::min(level, Config().RopeReelMaterialsCount() - 1)))
        {
            SetActive(NewColorRopeSlot, false);
            onBonusesChanged.Invoke();
            return;
        }
        StartRoutine(AddNewColorRope());
    });
}

void BonusManager::TryX2money(bool isPopup, std::function<void()> cbSuccess)
{
    Try(IsMoney2xActive,
        [this, isPopup] {
            Events().RewardedX2Money(isPopup);
            // Set here rather than in the routine, so a further request is turned away from this
            // moment on, whenever the routine first runs.
            SetActive(Money2xSlot, true);
            StartRoutine(IActivate2XMoney());
        },
        std::move(cbSuccess));
}

void BonusManager::TryAutoClick(bool isPopup, std::function<void()> cbSuccess)
{
    Try(IsAutoClickActive,
        [this, isPopup] {
            Events().RewardedAutoClick(isPopup);
            SetActive(AutoClickSlot, true);
            StartRoutine(IActivateAutoClick());
        },
        std::move(cbSuccess));
}

void BonusManager::TrySpeedUp(bool isPopup, std::function<void()> cbSuccess)
{
    Try(IsSpeedUpActive,
        [this, isPopup] {
            Events().RewardedX2SpeeedUp(isPopup);
            SetActive(SpeedUpSlot, true);
            StartRoutine(ISpeedUp());
        },
        std::move(cbSuccess));
}

void BonusManager::TryAddSpecialRope(bool isPopup, std::function<void()> cbSuccess)
{
    Try(IsAddSpecialRopeActive,
        [this, isPopup] {
            Events().RewardedAddSpecialRope(isPopup);
            SetActive(SpecialRopeSlot, true);
            specialRopeRoutine = StartRoutine(IAddSpecialRope());
        },
        std::move(cbSuccess), [this] { return IsSpecialRopeAddable(); });
}

// Keeps a slot's Bonuses entry and its global flag equal, so changes of state must go through
// here. The flag table is in slot order; slot 2, the new-colour rope, has no global flag.
void BonusManager::SetActive(int slot, bool active)
{
    static bool* const lineFlags[SlotCount] = {&GlobalVariables::Is2XActive, &GlobalVariables::IsAutoClickActive,
                                               nullptr, &GlobalVariables::IsSpeedUp,
                                               &GlobalVariables::IsAddSpecialRopeActive};
    Bonuses[static_cast<std::size_t>(slot)].Active = active;
    if (bool* flag = lineFlags[slot])
        *flag = active;
}

void BonusManager::ShowAdNotReady()
{
    RewardedRequest::ShowAdNotReady();
}

bool BonusManager::IsNewColorRopeAddable() const
{
    const RopeSystemController* line = Line();
    // The level above the current highest must still have a material: with 10 materials and a
    // highest level of 8, level 9 can be added, but from 9 there is nothing left to offer.
    return line != nullptr && line->IsReelAddable() &&
           line->GetCurrentMaxRopeLevel() + 1 < Config().RopeReelMaterialsCount();
}

bool BonusManager::IsSpecialRopeAddable() const
{
    const RopeSystemController* line = Line();
    return line != nullptr && line->IsReelAddable();
}

Routine BonusManager::ICountDown(int slot)
{
    for (int limit = BonusSeconds; limit > 0;)
    {
        --limit;
        onBonusCountDown.Invoke(slot, limit);
        co_await WaitForSeconds(1.0f);
    }
}

Routine BonusManager::IActivate2XMoney()
{
    onBonusStarted.Invoke(Money2xSlot, BonusSeconds);
    if (RopeSystemController* line = Line())
        line->Activate2XMoney();
    co_await ICountDown(Money2xSlot);
    SetActive(Money2xSlot, false);
    if (RopeSystemController* line = Line())
        line->Deactivate2XMoney();
    onBonusEnded.Invoke(Money2xSlot);
}

Routine BonusManager::IActivateAutoClick()
{
    onBonusStarted.Invoke(AutoClickSlot, BonusSeconds);
    co_await ICountDown(AutoClickSlot);
    SetActive(AutoClickSlot, false);
    onBonusEnded.Invoke(AutoClickSlot);
}

Routine BonusManager::ISpeedUp()
{
    onBonusStarted.Invoke(SpeedUpSlot, BonusSeconds);
    co_await ICountDown(SpeedUpSlot);
    SetActive(SpeedUpSlot, false);
    onBonusEnded.Invoke(SpeedUpSlot);
}

Routine BonusManager::IAddSpecialRope()
{
    const int speceialRopeLevel = Config().SpecialRopeLevel();
    onBonusStarted.Invoke(SpecialRopeSlot, BonusSeconds);
    if (RopeSystemController* line = Line())
        line->AddNewInputReel(speceialRopeLevel);
    // The special reel is now the highest (no new colour comes above it) and may have filled
    // the ring: the new-colour button must not stay up.
    onBonusesChanged.Invoke();
    co_await ICountDown(SpecialRopeSlot);
    FinishSpecialRope();
}

void BonusManager::FinishSpecialRope()
{
    if (RopeSystemController* line = Line())
        line->RemoveInputReel(Config().SpecialRopeLevel());
    SetActive(SpecialRopeSlot, false);
    onBonusEnded.Invoke(SpecialRopeSlot);
    // The ring lost a reel: the upgrade buttons follow at once. A full ring that merged by
    // lifting a reel may have nothing left to merge, and its button must not go on offering
    // a merge, for money or a video, until the next payout.
    onChanged.Invoke();
}

void BonusManager::LeaveLine()
{
    if (sellAfterMergeRoutine.IsRunning())
    {
        sellAfterMergeRoutine.Stop();
        if (RopeSystemController* line = Line())
            line->SellRollsWithMultiplier(static_cast<float>(sellAfterMergeMultiplier));
    }
    if (IsAddSpecialRopeActive)
    {
        specialRopeRoutine.Stop();
        FinishSpecialRope();
    }
}

Routine BonusManager::AddNewColorRope()
{
    onBonusStarted.Invoke(NewColorRopeSlot, BonusSeconds);
    co_await WaitForSeconds(static_cast<float>(BonusSeconds));
    SetActive(NewColorRopeSlot, false);
    onBonusEnded.Invoke(NewColorRopeSlot);
}

// ---- Offers and the rate-us prompt ----

GameObject& BonusManager::FirstOffer(CreatePopup create, TryBonus tryBonus)
{
    return (Popups().*create)(
        [this, tryBonus](std::function<void()> close) { (this->*tryBonus)(true, std::move(close)); }, [] {});
}

GameObject& BonusManager::Showx2MoneyFirstOfferPopup()
{
    return FirstOffer(&IPopupRequests::x2MoneyFirstOfferPopup, &BonusManager::TryX2money);
}

GameObject& BonusManager::ShowAutoClickFirstOfferPopup()
{
    return FirstOffer(&IPopupRequests::AutoClickFirstOfferPopup, &BonusManager::TryAutoClick);
}

GameObject& BonusManager::ShowX2SpeedFirstOfferPopup()
{
    return FirstOffer(&IPopupRequests::X2SpeedFirstOfferPopup, &BonusManager::TrySpeedUp);
}

GameObject& BonusManager::ShowSpecialRopeAddFirstOfferPopup()
{
    return FirstOffer(&IPopupRequests::SpecialRopeAddFirstOfferPopup, &BonusManager::TryAddSpecialRope);
}

bool BonusManager::IsOfferable(int slot) const
{
    return slot != SpecialRopeSlot || IsSpecialRopeAddable();
}

void BonusManager::OnRewardedWatched()
{
    // IPopUpCounter compares against this counter on each pass, so a wait already under way starts
    // over and no offer follows closely on a watched video.
    PopupCounter = 0;
}

void BonusManager::OnRopeAdd(int totalRopeLevel, int)
{
    Log::Info("Rope added with upgradeManger, totalRopeLevel:" + std::to_string(totalRopeLevel));
}

// Waits about periodTime seconds, counted in a member so that OnRewardedWatched can restart it.
// With a period of 30 and a video watched during the 20th second, the count goes back to 0 and the
// whole wait takes about 50 seconds. The counter is left at 0 for the next wait.
Routine BonusManager::IPopUpCounter(float periodTime)
{
    while (periodTime > static_cast<float>(PopupCounter))
    {
        ++PopupCounter;
        co_await WaitForSeconds(1.0f);
    }
    PopupCounter = 0;
}

Routine BonusManager::ICheckBonus()
{
    const float firstTime = Config().PopUpTimeFirst;
    const float periodTime = Config().PopupPeriod;
    // An offer that falls due while the welcome-back popup is open waits for it to close.
    const auto welcomeBackOpen = [] { return Popups().IsHoldingPopupsOff(); };
    co_await WaitUntil([] { return IsSystemInitialized(); });
    Ref<GameObject> popup;

    if (IGameFlow::Instance->GetIsFirstGame() || IsTutorialActive())
    {
        // The first game unlocks the buttons one by one, each with its first offer, from the
        // first reel of the line played (of another map, when the player left before one).
        co_await WaitUntil([] { return HasReels(Line()); });
        co_await WaitForSeconds(firstTime);
        for (const Offer& offer : Offers)
        {
            co_await WaitWhile(welcomeBackOpen);
            Bonuses[static_cast<std::size_t>(offer.Slot)].CanShow = true;
            onBonusesChanged.Invoke();
            // An offer that could not give its bonus now is passed over, its button unlocked
            // all the same: the next offer comes in its place.
            if (!IsOfferable(offer.Slot))
                continue;
            popup = (this->*offer.Show)();
            while (popup)
                co_await WaitForSeconds(PopupPollSeconds);
            co_await IPopUpCounter(periodTime);
            popup = nullptr;
        }
    }
    else
    {
        for (const Offer& offer : Offers)
            Bonuses[static_cast<std::size_t>(offer.Slot)].CanShow = true;
        onBonusesChanged.Invoke();
        co_await IPopUpCounter(firstTime);
    }

    // The endless rotation, from automatic tapping on.
    co_await WaitWhile(welcomeBackOpen);
    popup = (this->*Offers[0].Show)();
    std::size_t index = 1;
    while (true)
    {
        while (popup)
            co_await WaitForSeconds(PopupPollSeconds);
        co_await IPopUpCounter(periodTime);
        co_await WaitWhile(welcomeBackOpen);
        // Passed over as in the first game (only the special rope's can be, and the
        // automatic tapping after it always can be made).
        while (!IsOfferable(Offers[index].Slot))
            index = (index + 1) % Offers.size();
        popup = (this->*Offers[index].Show)();
        index = (index + 1) % Offers.size();
    }
}

Routine BonusManager::IRateUs()
{
    Log::Info("Rate Us will asked");
    co_await WaitForSeconds(1.0f);
    co_await WaitUntil([] { return IsSystemInitialized(); });
    // The line played, read afresh: a map left before its first reel holds nothing back.
    co_await WaitUntil([] { return HasReels(Line()); });
    co_await WaitForSeconds(static_cast<float>(Config().RateUsPopupAsTime));
    while (Popups().IsPopUpActive())
        co_await WaitForSeconds(1.0f);
    co_await WaitForSeconds(RateUsSettleSeconds);
    Popups().RateUs();
    Utility::PrefUtility::SetRateUsAsked(true);
}

// ---- The five-times sale ----

Routine BonusManager::ICheckFor5XSell()
{
    co_await WaitUntil([] { return Line() != nullptr; });
    co_await WaitForSeconds(X5SellStartDelay);
    co_await WaitWhile([] { return IsTutorialActive(); });
    while (true)
    {
        const int rollCountLimit = Config().SellBonusRollCountToAsk;
        const auto rollsWaiting = [rollCountLimit] { return Line() != nullptr && Line()->RollCount() > rollCountLimit; };
        // Closed here: every way back to this check closes the offer first.
        if (!rollsWaiting())
        {
            co_await WaitForSeconds(1.0f);
            continue;
        }

        onX5SellOpened.Invoke(X5SellCurrentMultiplier);
        const float endTime = X5SellWindow;
        float time = 0.0f;
        while (true)
        {
            onX5SellWindow.Invoke((endTime - time) / endTime);
            time += Time().DeltaTime();
            if (X5selled || !rollsWaiting())
                break;
            co_await NextFrame();
            if (time >= endTime)
                break;
        }

        onX5SellClosed.Invoke();
        if (X5selled)
        {
            X5selled = false;
            X5SellCurrentMultiplier = X5SellFirstMultiplier;
            co_await WaitForSeconds(static_cast<float>(Config().SellBonusReaskTimeOnAfterAccepted));
        }
        else
        {
            if (X5SellCurrentMultiplier < X5SellMaxMultiplier)
                ++X5SellCurrentMultiplier;
            co_await WaitForSeconds(static_cast<float>(Config().SellBonusReaskTimeOnAfterDeclined));
        }
        co_await WaitForSeconds(1.0f);
    }
}

void BonusManager::On5xSell()
{
    Events().RewardedClickx5Sell(X5SellCurrentMultiplier);
    // The multiplier is read when the video ends: an offer that closed meanwhile has moved it.
    RewardedRequest::Show(
        [this] {
            // Copied once, so that the sale and the event report the same number.
            const int multiplier = X5SellCurrentMultiplier;
            Sell5x(multiplier);
            // Tells ICheckFor5XSell to close the offer and put the multiplier back to its first
            // value.
            X5selled = true;
            Events().Rewardedx5Sell(multiplier);
        },
        [this] { Events().RewardedFailedx5Sell(X5SellCurrentMultiplier); });
}

void BonusManager::Sell5x(int multiplier)
{
    RopeSystemController* line = Line();
    if (line == nullptr)
        return;
    if (line->IsMerging())
    {
        sellAfterMergeMultiplier = multiplier;
        sellAfterMergeRoutine = StartRoutine(ISellAfterMerge(multiplier));
    }
    else
        line->SellRollsWithMultiplier(static_cast<float>(multiplier));
}

Routine BonusManager::ISellAfterMerge(int multiplier)
{
    Log::Info("x5 sell waits for the merge to finish");
    // The wait also ends when the system is gone, hence the null test after it. The multiplier is
    // this routine's own copy, so later offers do not change it.
    co_await WaitWhile([] { return Line() != nullptr && Line()->IsMerging(); });
    if (RopeSystemController* line = Line())
        line->SellRollsWithMultiplier(static_cast<float>(multiplier));
}
