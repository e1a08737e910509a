#include "upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/TavrinEventManager.h"
#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/MathUtility.h"
#include "economy/PrefUtility.h"
#include "effects/FactoryEffect.h"
#include "effects/HapticUtility.h"
#include "effects/IPopupRequests.h"
#include "engine/core/Awaiters.h"
#include "engine/platform/Log.h"
#include "production/IGameFlow.h"
#include "production/RopeSystemController.h"
#include "upgrades/RewardedRequest.h"

namespace
{
using Utility::MathUtility;
using Utility::PrefUtility;

RopeSystemController& Line()
{
    return *IGameFlow::Instance->GetActiveRopeSystem();
}

TavrinEventManager& Events()
{
    return *TavrinEventManager::Instance;
}

GameConfigManager& Config()
{
    return *GameConfigManager::Instance;
}

// By kind, in the enumeration's order.
const std::array<UpgradeManager::Upgrade, UpgradeKindCount> Upgrades = {{
    {UpgradeKind::AddRope, "add", "IsAddRopeFreeAvailable", &RopeSystemController::IsReelAddable,
     RewardedRequest::NoRoomMessage, true, &TavrinEventManager::AddRope, nullptr, nullptr, nullptr,
     "the rope", "the free rope"},
    // The guard is read again after the video by the rule the merge itself follows: a ring
    // that lost its merge while the video played gets the message.
    {UpgradeKind::Merge, "merge", "IsMergeFreeAvailable", &RopeSystemController::IsMergable,
     UpgradeManager::NothingToMergeMessage, false, &TavrinEventManager::MergeRopes,
     &TavrinEventManager::RewardedClickMergeRopes, &TavrinEventManager::RewardedMergeRopes,
     &TavrinEventManager::RewardedFailedMergeRopes, "the merge", "the free merge"},
    {UpgradeKind::Income, "income", "IsIncomeUpgradeFreeAvailable", nullptr, nullptr, false,
     &TavrinEventManager::IncomeUpgrade, &TavrinEventManager::RewardedClickIncomeUpgrade,
     &TavrinEventManager::RewardedIncomeUpgrade, &TavrinEventManager::RewardedFailedIncomeUpgrade,
     "the income upgrade", "the free income upgrade"},
}};

IPopupRequests& Popups()
{
    return *IPopupRequests::Instance;
}

// An event of a record; none is sent where it has none.
void Send(void (TavrinEventManager::*event)())
{
    if (event != nullptr)
        (Events().*event)();
}
} // namespace

const UpgradeManager::Upgrade& UpgradeManager::Of(UpgradeKind kind)
{
    return Upgrades[IndexOf(kind)];
}

bool UpgradeManager::IsFreeAvailable(UpgradeKind kind) const
{
    return !isFreeCoolingDown[static_cast<std::size_t>(PrefUtility::GetCurrentMap())][IndexOf(kind)];
}

bool UpgradeManager::DoesLineTake(UpgradeKind kind, const RopeSystemController* line)
{
    const auto takes = Of(kind).LineTakes;
    return takes == nullptr || (line != nullptr && (line->*takes)());
}

void UpgradeManager::OnMapChanged()
{
    if (askForExtraRope.IsRunning())
    {
        askForExtraRope.Stop();
        isExtraRopeAfterMergedCorutineActivate = false;
        TryExstraRopeOfferNextMerge = true;
    }
}

bool UpgradeManager::CanTake(UpgradeKind kind) const
{
    return !Line().IsMerging() && DoesLineTake(kind, &Line());
}

bool UpgradeManager::IsNextStepPossible(UpgradeKind kind)
{
    const int level = PrefUtility::GetLevel(kind);
    return IsStepPossible(level, Config().GetPrice(kind, level));
}

void UpgradeManager::Haptic()
{
    Utility::HapticUtility::Instance->Haptic(UpgradeHaptic, false, false);
}

bool UpgradeManager::IsStepPossible(int level, double price)
{
    // A price that overflowed (huge levels or tuning values) is no price, whatever the money.
    return std::isfinite(price) && MathUtility::Increment(level) != level;
}

bool UpgradeManager::CanPay(double price)
{
    return price <= CoinManager::Instance->Money;
}

void UpgradeManager::ShowNotSaved(const std::string& purchase)
{
    Popups().ShowMessage(NotSavedMessage);
    Log::Error(std::string(NotSavedMessage) + ": " + purchase +
               " is not made, as it could not be stored; nothing is charged or counted");
}

void UpgradeManager::NotSaved(const std::string& purchase)
{
    ShowNotSaved(purchase);
    onChanged.Invoke();
}

void UpgradeManager::Buy(UpgradeKind kind)
{
    if (!CanTake(kind) || !IsNextStepPossible(kind))
        return;
    const double price = Config().GetPrice(kind, PrefUtility::GetLevel(kind));
    if (!CanPay(price))
        return;
    if (!MakeStep(kind, price))
    {
        NotSaved(Of(kind).Purchase);
        return;
    }
    Send(Of(kind).Bought);
}

void UpgradeManager::AskForFree(UpgradeKind kind)
{
    if (!CanTake(kind) || !IsNextStepPossible(kind))
        return;
    Send(Of(kind).FreeClicked);
    RewardedRequest::Show([this, kind] { GiveFree(kind); }, [kind] { Send(Of(kind).FreeFailed); });
}

void UpgradeManager::GiveFree(UpgradeKind kind)
{
    const Upgrade& upgrade = Of(kind);
    // The line's guard is read again: a line that no longer allows the step gets the message,
    // and the free variant stays offered (no event of a step made).
    if (upgrade.LineTakes != nullptr &&
        !RewardedRequest::CanStillGive(CanTake(kind), upgrade.NoLongerMessage))
        return;
    // Withdrawn before the step is made: the refresh that comes with it then shows the button
    // without its video badge, and a second press cannot take another. A step that cannot be
    // stored, as it starts or (a merge) as it ends, leaves it offered.
    const auto map = static_cast<std::size_t>(PrefUtility::GetCurrentMap());
    bool& coolingDown = isFreeCoolingDown[map][IndexOf(kind)];
    coolingDown = true;
    const auto putBack = [this, kind, &coolingDown] {
        freeCooldowns[IndexOf(kind)].Stop();
        coolingDown = false;
    };
    if (!MakeStep(kind, 0.0, putBack))
    {
        coolingDown = false;
        NotSaved(upgrade.FreePurchase);
        return;
    }
    Send(upgrade.FreeGiven);
    freeCooldowns[IndexOf(kind)] = StartRoutine(IFreeCooldown(kind, static_cast<int>(map)));
}

bool UpgradeManager::MakeStep(UpgradeKind kind, double price, std::function<void()> putBackVariant)
{
    switch (kind)
    {
    case UpgradeKind::AddRope:
        return AddRope(0, price);
    case UpgradeKind::Merge:
        return MergeRopes(price, std::move(putBackVariant));
    case UpgradeKind::Income:
        return IncomeUpgrade(price);
    }
    return false;
}

bool UpgradeManager::CountAndPay(UpgradeKind kind, double price)
{
    const int level = PrefUtility::GetLevel(kind);
    if (PrefUtility::SetLevel(kind, MathUtility::Increment(level)) && CoinManager::Instance->Spend(price))
        return true;
    PrefUtility::SetLevel(kind, level);
    return false;
}

bool UpgradeManager::AddRope(int level, double price)
{
    // Each step is stored as it is made, the price last: a crash between two of them leaves
    // the rope given (the layout file holds it) and at worst its count or price not yet
    // taken, never money spent for nothing. A step that cannot be stored puts back those
    // before it, last first (the reel itself stays only once its layout is written).
    const std::vector<int> ring = Line().GetCurrentRopeLevels();
    if (!Line().AddNewInputReel(level))
        return false;
    if (!CountAndPay(UpgradeKind::AddRope, price))
    {
        Line().PutBackReels(ring);
        return false;
    }
    onChanged.Invoke();
    Haptic();
    onRopeAdd.Invoke(PrefUtility::GetAddLevel(), level);
    return true;
}

bool UpgradeManager::MergeRopes(double price, std::function<void()> putBackVariant)
{
    const std::vector<int> ring = Line().GetCurrentRopeLevels();
    // The merged ring goes into the layout file as the merge starts, and only then is the
    // price taken: a crash during the animation leaves the merge made and paid for (with the
    // merge level, counted when the animation ends, one short). A price that cannot be
    // stored stops the merge and puts its ring back.
    const auto merged = [this, price, putBackVariant = std::move(putBackVariant)](
                            const RopeSystemController::MergeEnd& end) {
        OnMerged(end, price, putBackVariant);
    };
    if (!Line().MergeInputReel(merged))
        return false;
    if (!CoinManager::Instance->Spend(price))
    {
        Line().PutBackReels(ring);
        return false;
    }
    Haptic();
    return true;
}

void UpgradeManager::OnMerged(const RopeSystemController::MergeEnd& end, double price,
                              const std::function<void()>& putBackVariant)
{
    const int mergeLevelBefore = PrefUtility::GetMergeLevel();
    const int mergeLevel = MathUtility::Increment(mergeLevelBefore);
    // The ring it left and then the count are stored as it ends; when either cannot be, the
    // merge is put back whole: the count (which a failed write holds in memory), the ring as
    // it stood, the price given back.
    if (!end.IsSaved || !PrefUtility::SetMergeLevel(mergeLevel))
    {
        PrefUtility::SetMergeLevel(mergeLevelBefore);
        Line().PutBackReels(end.LevelsBefore);
        if (price != 0.0)
            CoinManager::Instance->AddCoin(price);
        if (putBackVariant)
            putBackVariant();
        NotSaved(Of(UpgradeKind::Merge).Purchase);
        return;
    }
    onChanged.Invoke();
    Log::Info("Merged. newLevel:" + std::to_string(mergeLevel));
    RopeMergeCountInLifecycle = MathUtility::Increment(RopeMergeCountInLifecycle);
    if (end.NewRopeLevel > end.MaxLevelBeforeMerge)
    {
        Log::Info("HIGH SCORE!!");
        Events().RopeHighScore(end.NewRopeLevel);
    }

    if (!Line().IsReelAddable() || isExtraRopeAfterMergedCorutineActivate)
        return;
    if (mergeLevel < Config().ExtraRopeOfferEnablingLevel)
        return;
    if (RopeMergeCountInLifecycle < Config().ExtraRopeOfferEnablingLevelOnCurrentSession)
        return;
    // A period below 1 would divide by zero: it counts as every eligible merge.
    const int period = std::max(1, Config().ExtraRopeOfferPeriodOnCurrentSession);
    if (ExtraRopeOfferPeriodCheck % period == 0 || TryExstraRopeOfferNextMerge)
    {
        isExtraRopeAfterMergedCorutineActivate = true;
        askForExtraRope = StartRoutine(IAskForExtraRope(end.NewRopeLevel));
    }
    ExtraRopeOfferPeriodCheck = MathUtility::Increment(ExtraRopeOfferPeriodCheck);
}

Routine UpgradeManager::IAskForExtraRope(int newRopeLevel)
{
    co_await WaitForSeconds(ExtraRopeAskDelay);
    Log::Info("IAskForExtraRope");
    IPopupRequests& popups = Popups();
    // Not over the welcome-back popup: then it is put off to a later merge, as when too soon.
    if (popups.CanShowPopup(Config().PopupPeriod * ExtraRopePopupGap) && !popups.IsLastPopupExtraRope() &&
        !popups.IsHoldingPopupsOff())
    {
        popups.ExtraRopeOfferAfterMerge(newRopeLevel);
        TryExstraRopeOfferNextMerge = false;
    }
    else
    {
        Log::Info("IAskForExtraRope delay to next merge");
        TryExstraRopeOfferNextMerge = true;
    }
    isExtraRopeAfterMergedCorutineActivate = false;
}

void UpgradeManager::AddExtraRopeOffer(int offeredRopeLevel, std::function<void()> closeOffer)
{
    if (!CanTake(UpgradeKind::AddRope))
        return;
    Events().RewardedClickAddRope();
    RewardedRequest::Show(
        [this, offeredRopeLevel, closeOffer = std::move(closeOffer)] {
            // A rope that cannot be stored leaves the offer open, to be claimed again.
            if (!AddRope(offeredRopeLevel))
            {
                NotSaved("the extra rope");
                return;
            }
            if (closeOffer)
                closeOffer();
            Events().RewardedAddRope();
        },
        [] { Events().RewardedFailedAddRope(); });
}

bool UpgradeManager::IncomeUpgrade(double price)
{
    if (!CountAndPay(UpgradeKind::Income, price))
        return false;
    FactoryEffect::Instance->Upgrade(Line().MoneyPointPosition());
    onChanged.Invoke();
    Haptic();
    return true;
}

bool UpgradeManager::AddRopeNewColor(int level)
{
    if (!Line().AddNewInputReel(level))
    {
        NotSaved("the new colour's rope");
        return false;
    }
    onChanged.Invoke();
    Haptic();
    return true;
}

Routine UpgradeManager::IFreeCooldown(UpgradeKind kind, int map)
{
    co_await WaitForSeconds(static_cast<float>(Config().FreeUpgradeDisableTimeAfterUse(kind)));
    isFreeCoolingDown[static_cast<std::size_t>(map)][IndexOf(kind)] = false;
}
