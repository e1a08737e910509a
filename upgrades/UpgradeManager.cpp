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
#include "engine/core/Awaiters.h"
#include "engine/platform/Log.h"
#include "flow/MainLevelManager.h"
#include "production/RopeSystemController.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/UIExtraRopeOfferAfterMerge.h"
#include "upgrades/RewardedRequest.h"

namespace
{
using Utility::MathUtility;
using Utility::PrefUtility;

RopeSystemController& Line()
{
    return *LevelSystem::MainLevelManager::Instance->ActiveRopeSystem;
}

TavrinEventManager& Events()
{
    return *TavrinEventManager::Instance;
}

void RefreshUpgrades()
{
    UI::MenuGame::Instance->RefreshUpgrades();
}

GameConfigManager& Config()
{
    return *GameConfigManager::Instance;
}
} // namespace

void UpgradeManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void UpgradeManager::Initialize()
{
    UI::MenuGame::Instance->SetUgradesObserver(this);
}

void UpgradeManager::OnMapChanged(int from, int to)
{
    OtherMapsFree[static_cast<std::size_t>(from)] = {IsAddRopeFreeAvailable, IsMergeFreeAvailable,
                                                     IsIncomeUpgradeFreeAvailable};
    const FreeVariants& next = OtherMapsFree[static_cast<std::size_t>(to)];
    IsAddRopeFreeAvailable = next.IsAddRopeFreeAvailable;
    IsMergeFreeAvailable = next.IsMergeFreeAvailable;
    IsIncomeUpgradeFreeAvailable = next.IsIncomeUpgradeFreeAvailable;
    if (askForExtraRope.IsRunning())
    {
        askForExtraRope.Stop();
        isExtraRopeAfterMergedCorutineActivate = false;
        TryExstraRopeOfferNextMerge = true;
    }
}

void UpgradeManager::MakeAvailable(int map, bool UpgradeManager::*current, bool FreeVariants::*other)
{
    if (map == PrefUtility::GetCurrentMap())
        this->*current = true;
    else
        OtherMapsFree[static_cast<std::size_t>(map)].*other = true;
}

bool UpgradeManager::CanAddRope() const
{
    return !Line().IsMerging() && Line().IsReelAddable();
}

bool UpgradeManager::CanMerge() const
{
    return !Line().IsMerging() && Line().IsMergable();
}

void UpgradeManager::Haptic()
{
    Utility::HapticUtility::Instance->Haptic(UpgradeHaptic, false, false);
}

bool UpgradeManager::CanPay(float price)
{
    // A price that overflowed (huge levels or tuning values) cannot be paid, whatever the money.
    return std::isfinite(price) && price <= CoinManager::Instance->Money;
}

void UpgradeManager::Charge(float price)
{
    if (price != 0.0f)
        CoinManager::Instance->AddCoin(-price);
}

void UpgradeManager::OnAdd()
{
    if (!CanAddRope())
        return;
    const float price = Config().GetAddRopePrice(PrefUtility::GetAddLevel());
    if (!CanPay(price))
        return;
    Events().AddRope();
    AddRope(0, price);
}

void UpgradeManager::AddRope(int level, float price)
{
    // Each step is stored as it is made, the price last: a crash between two of them leaves
    // the rope given (the layout file holds it) and at worst its count or price not yet
    // taken, never money spent for nothing.
    Line().AddNewInputReel(level);
    const int addLevel = MathUtility::Increment(PrefUtility::GetAddLevel());
    PrefUtility::SetAddLevel(addLevel);
    Charge(price);
    RefreshUpgrades();
    Haptic();
    onRopeAdd.Invoke(addLevel, level);
}

void UpgradeManager::OnFreeAddRope()
{
    if (!CanAddRope())
        return;
    RewardedRequest::Show([this] {
        // The guard is read again: a ring that filled while the video played gets the
        // message, and the free rope stays offered.
        if (!RewardedRequest::CanStillGive(CanAddRope(), RewardedRequest::NoRoomMessage))
            return;
        // Withdrawn before the rope is given: the refresh that comes with the rope then shows
        // the button without its video badge, and a second press cannot take another.
        IsAddRopeFreeAvailable = false;
        StartRoutine(IDelayForAddUpgrade(PrefUtility::GetCurrentMap()));
        AddRope(0);
    });
}

void UpgradeManager::OnMerge()
{
    if (!CanMerge())
        return;
    const float price = Config().GetMergePrice(PrefUtility::GetMergeLevel());
    if (!CanPay(price))
        return;
    Events().MergeRopes();
    // The merged ring goes into the layout file as the merge starts, and only then is the
    // price taken: a crash during the animation leaves the merge made and paid for (with the
    // merge level, counted when the animation ends, one short).
    MergeRopes();
    Charge(price);
}

void UpgradeManager::OnFreeMergeRopes()
{
    if (!CanMerge())
        return;
    Events().RewardedClickMergeRopes();
    RewardedRequest::Show(
        [this] {
            // The guard is read again, by the rule the merge itself follows: a ring that lost
            // its merge while the video played gets the message, and the free merge stays
            // offered (no event of a merge made).
            if (!RewardedRequest::CanStillGive(CanMerge(), NothingToMergeMessage))
                return;
            Events().RewardedMergeRopes();
            IsMergeFreeAvailable = false;
            StartRoutine(IDelayForMerge(PrefUtility::GetCurrentMap()));
            MergeRopes();
        },
        [] { Events().RewardedFailedMergeRopes(); });
}

void UpgradeManager::MergeRopes()
{
    Haptic();
    Line().MergeInputReel([this](int newRopeLevel, int maxLevelBeforeMerge) { OnMerged(newRopeLevel, maxLevelBeforeMerge); });
}

void UpgradeManager::OnMerged(int newRopeLevel, int maxLevelBeforeMerge)
{
    const int mergeLevel = MathUtility::Increment(PrefUtility::GetMergeLevel());
    PrefUtility::SetMergeLevel(mergeLevel);
    RefreshUpgrades();
    Log::Info("Merged. newLevel:" + std::to_string(mergeLevel));
    RopeMergeCountInLifecycle = MathUtility::Increment(RopeMergeCountInLifecycle);
    if (newRopeLevel > maxLevelBeforeMerge)
    {
        Log::Info("HIGH SCORE!!");
        Events().RopeHighScore(newRopeLevel);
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
        askForExtraRope = StartRoutine(IAskForExtraRope(newRopeLevel));
    }
    ExtraRopeOfferPeriodCheck = MathUtility::Increment(ExtraRopeOfferPeriodCheck);
}

Routine UpgradeManager::IAskForExtraRope(int newRopeLevel)
{
    co_await WaitForSeconds(ExtraRopeAskDelay);
    Log::Info("IAskForExtraRope");
    FactoryPopup& popups = *FactoryPopup::Instance;
    // Not over the welcome-back popup: then it is put off to a later merge, as when too soon.
    if (popups.CanShowPopup(Config().PopupPeriod * ExtraRopePopupGap) && !popups.IsLastPopupExtraRope &&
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

void UpgradeManager::AddExtraRopeOffer(UIExtraRopeOfferAfterMerge& popup, int offeredRopeLevel)
{
    if (!CanAddRope())
        return;
    Events().RewardedClickAddRope();
    const Ref<UIExtraRopeOfferAfterMerge> offer(popup);
    RewardedRequest::Show(
        [this, offer, offeredRopeLevel] {
            if (offer)
                offer->SelfDestroy();
            AddRope(offeredRopeLevel);
            Events().RewardedAddRope();
        },
        [] { Events().RewardedFailedAddRope(); });
}

void UpgradeManager::OnIncomeUpgrade()
{
    if (Line().IsMerging())
        return;
    const float price = Config().GetIncomePrice(PrefUtility::GetIncomeLevel());
    if (!CanPay(price))
        return;
    Events().IncomeUpgrade();
    IncomeUpgrade(price);
}

void UpgradeManager::OnFreeIncome()
{
    if (Line().IsMerging())
        return;
    Events().RewardedClickIncomeUpgrade();
    RewardedRequest::Show(
        [this] {
            Events().RewardedIncomeUpgrade();
            // Withdrawn before the upgrade's refresh, as the free rope is.
            IsIncomeUpgradeFreeAvailable = false;
            StartRoutine(IIncomeUpgrade(PrefUtility::GetCurrentMap()));
            IncomeUpgrade();
        },
        [] { Events().RewardedFailedIncomeUpgrade(); });
}

void UpgradeManager::IncomeUpgrade(float price)
{
    // The level first, then the price: a crash between them gives the upgrade, never takes
    // the money for nothing.
    PrefUtility::SetIncomeLevel(MathUtility::Increment(PrefUtility::GetIncomeLevel()));
    Charge(price);
    FactoryEffect::Instance->Upgrade(Line().MoneyPointPosition());
    RefreshUpgrades();
    Haptic();
}

void UpgradeManager::AddRopeNewColor(int level)
{
    Line().AddNewInputReel(level);
    RefreshUpgrades();
    Haptic();
}

Routine UpgradeManager::IDelayForAddUpgrade(int map)
{
    co_await WaitForSeconds(static_cast<float>(Config().FreeAddRopeDisableTimeAfterUse));
    MakeAvailable(map, &UpgradeManager::IsAddRopeFreeAvailable, &FreeVariants::IsAddRopeFreeAvailable);
}

Routine UpgradeManager::IDelayForMerge(int map)
{
    co_await WaitForSeconds(static_cast<float>(Config().FreeMergeRopesDisableTimeAfterUse));
    MakeAvailable(map, &UpgradeManager::IsMergeFreeAvailable, &FreeVariants::IsMergeFreeAvailable);
}

Routine UpgradeManager::IIncomeUpgrade(int map)
{
    co_await WaitForSeconds(static_cast<float>(Config().FreeIncomeDisableTimeAfterUse));
    MakeAvailable(map, &UpgradeManager::IsIncomeUpgradeFreeAvailable, &FreeVariants::IsIncomeUpgradeFreeAvailable);
}
