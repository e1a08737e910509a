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
#include "ui/MainSceneMenuTransition.h"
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

// Whether each upgrade's next step on the map played can be had at all.
bool IsAddStepPossible()
{
    const int level = PrefUtility::GetAddLevel();
    return UpgradeManager::IsStepPossible(level, Config().GetAddRopePrice(level));
}

bool IsMergeStepPossible()
{
    const int level = PrefUtility::GetMergeLevel();
    return UpgradeManager::IsStepPossible(level, Config().GetMergePrice(level));
}

bool IsIncomeStepPossible()
{
    const int level = PrefUtility::GetIncomeLevel();
    return UpgradeManager::IsStepPossible(level, Config().GetIncomePrice(level));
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
    UI::MainSceneMenuTransition::ShowMessage(NotSavedMessage);
    Log::Error(std::string(NotSavedMessage) + ": " + purchase +
               " is not made, as it could not be stored; nothing is charged or counted");
}

void UpgradeManager::NotSaved(const std::string& purchase)
{
    ShowNotSaved(purchase);
    RefreshUpgrades();
}

void UpgradeManager::OnAdd()
{
    if (!CanAddRope() || !IsAddStepPossible())
        return;
    const double price = Config().GetAddRopePrice(PrefUtility::GetAddLevel());
    if (!CanPay(price))
        return;
    if (!AddRope(0, price))
    {
        NotSaved("the rope");
        return;
    }
    Events().AddRope();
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
    const int addLevel = PrefUtility::GetAddLevel();
    const int newAddLevel = MathUtility::Increment(addLevel);
    if (!PrefUtility::SetAddLevel(newAddLevel) || !CoinManager::Instance->Spend(price))
    {
        PrefUtility::SetAddLevel(addLevel);
        Line().PutBackReels(ring);
        return false;
    }
    RefreshUpgrades();
    Haptic();
    onRopeAdd.Invoke(newAddLevel, level);
    return true;
}

void UpgradeManager::OnFreeAddRope()
{
    if (!CanAddRope() || !IsAddStepPossible())
        return;
    RewardedRequest::Show([this] {
        // The guard is read again: a ring that filled while the video played gets the
        // message, and the free rope stays offered.
        if (!RewardedRequest::CanStillGive(CanAddRope(), RewardedRequest::NoRoomMessage))
            return;
        // Withdrawn before the rope is given: the refresh that comes with the rope then shows
        // the button without its video badge, and a second press cannot take another. A rope
        // that cannot be stored leaves it offered.
        IsAddRopeFreeAvailable = false;
        if (!AddRope(0))
        {
            IsAddRopeFreeAvailable = true;
            NotSaved("the free rope");
            return;
        }
        StartRoutine(IDelayForAddUpgrade(PrefUtility::GetCurrentMap()));
    });
}

void UpgradeManager::OnMerge()
{
    if (!CanMerge() || !IsMergeStepPossible())
        return;
    const double price = Config().GetMergePrice(PrefUtility::GetMergeLevel());
    if (!CanPay(price))
        return;
    if (!MergeRopes(price))
    {
        NotSaved("the merge");
        return;
    }
    Events().MergeRopes();
}

void UpgradeManager::OnFreeMergeRopes()
{
    if (!CanMerge() || !IsMergeStepPossible())
        return;
    Events().RewardedClickMergeRopes();
    RewardedRequest::Show(
        [this] {
            // The guard is read again, by the rule the merge itself follows: a ring that lost
            // its merge while the video played gets the message, and the free merge stays
            // offered (no event of a merge made).
            if (!RewardedRequest::CanStillGive(CanMerge(), NothingToMergeMessage))
                return;
            IsMergeFreeAvailable = false;
            // A merge that cannot be stored, as it starts or as it ends, leaves it offered.
            const auto putBack = [this] {
                freeMergeCooldown.Stop();
                IsMergeFreeAvailable = true;
            };
            if (!MergeRopes(0.0, putBack))
            {
                IsMergeFreeAvailable = true;
                NotSaved("the free merge");
                return;
            }
            Events().RewardedMergeRopes();
            freeMergeCooldown = StartRoutine(IDelayForMerge(PrefUtility::GetCurrentMap()));
        },
        [] { Events().RewardedFailedMergeRopes(); });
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
        NotSaved("the merge");
        return;
    }
    RefreshUpgrades();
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
            // A rope that cannot be stored leaves the offer open, to be claimed again.
            if (!AddRope(offeredRopeLevel))
            {
                NotSaved("the extra rope");
                return;
            }
            if (offer)
                offer->SelfDestroy();
            Events().RewardedAddRope();
        },
        [] { Events().RewardedFailedAddRope(); });
}

void UpgradeManager::OnIncomeUpgrade()
{
    if (Line().IsMerging() || !IsIncomeStepPossible())
        return;
    const double price = Config().GetIncomePrice(PrefUtility::GetIncomeLevel());
    if (!CanPay(price))
        return;
    if (!IncomeUpgrade(price))
    {
        NotSaved("the income upgrade");
        return;
    }
    Events().IncomeUpgrade();
}

void UpgradeManager::OnFreeIncome()
{
    if (Line().IsMerging() || !IsIncomeStepPossible())
        return;
    Events().RewardedClickIncomeUpgrade();
    RewardedRequest::Show(
        [this] {
            // Withdrawn before the upgrade's refresh, as the free rope is, and offered again
            // when it cannot be stored.
            IsIncomeUpgradeFreeAvailable = false;
            if (!IncomeUpgrade())
            {
                IsIncomeUpgradeFreeAvailable = true;
                NotSaved("the free income upgrade");
                return;
            }
            Events().RewardedIncomeUpgrade();
            StartRoutine(IIncomeUpgrade(PrefUtility::GetCurrentMap()));
        },
        [] { Events().RewardedFailedIncomeUpgrade(); });
}

bool UpgradeManager::IncomeUpgrade(double price)
{
    // The level first, then the price: a crash between them gives the upgrade, never takes
    // the money for nothing. A price that cannot be stored puts the level back.
    const int incomeLevel = PrefUtility::GetIncomeLevel();
    if (!PrefUtility::SetIncomeLevel(MathUtility::Increment(incomeLevel)) ||
        !CoinManager::Instance->Spend(price))
    {
        PrefUtility::SetIncomeLevel(incomeLevel);
        return false;
    }
    FactoryEffect::Instance->Upgrade(Line().MoneyPointPosition());
    RefreshUpgrades();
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
    RefreshUpgrades();
    Haptic();
    return true;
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
