#include "knitting/KnittingSystem.h"

#include <algorithm>
#include <memory>

#include "economy/CoinManager.h"
#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "effects/FactoryEffect.h"
#include "effects/HapticUtility.h"
#include "engine/core/Animator.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "knitting/KnitItem.h"
#include "production/IGameFlow.h"
#include "production/RopeSystemController.h"

void KnittingSystem::Initialize()
{
    IsKnitting = false;
    MItem->Initialize();
    KnittedLevels.clear();
    HeldSeconds = 0.0f;
    Activate();
}

void KnittingSystem::Activate()
{
    MNeedleAnimator->Enabled = false;
    PlaceNeedle();
}

void KnittingSystem::PlaceNeedle() const
{
    MNeedle->SetPosition(MItem->GetCurrentPosition());
    // Put down once the piece is finished, so that it shows whole.
    MNeedle->GetGameObject().SetActive(!MItem->IsComplete());
}

void KnittingSystem::StartKnitting(int reelIndex)
{
    if (IsKnitting)
        return;
    IsKnitting = true;
    holdStart = Time().GameTime();
    StartRoutine(IKnitting(reelIndex));
}

void KnittingSystem::StopKnitting()
{
    StopAllRoutines();
    HeldSeconds = HeldSecondsNow();
    IsKnitting = false;
    MNeedleAnimator->Rebind();
    MNeedleAnimator->Enabled = false;
}

void KnittingSystem::Knit(int reelIndex)
{
    // Nothing goes past the last point: the finished piece stays as it is.
    if (MItem->IsComplete())
    {
        StopKnitting();
        return;
    }
    const RopeReelMaterial& entry = GameConfigManager::Instance->GetRopeReelLevelElement(reelIndex);
    MItem->Knit({entry.RopeMaterial, entry.RopeMaterial});
    KnittedLevels.push_back(reelIndex);
    FactoryEffect::Instance->Knit(MItem->GetCurrentPosition(), entry.MergeColor, KnitEffectScale);
    PlaceNeedle();
    if (MItem->IsComplete())
        StopKnitting();
}

Routine KnittingSystem::IKnitting(int reelIndex)
{
    MNeedleAnimator->Enabled = true;
    while (IsKnitting)
    {
        Knit(reelIndex);
        co_await WaitForSeconds(KnitPeriod);
    }
}

void KnittingSystem::Undo()
{
    if (KnittedLevels.empty())
        return;
    StopKnitting();
    MItem->Unknit();
    KnittedLevels.pop_back();
    PlaceNeedle();
}

float KnittingSystem::HeldSecondsNow() const
{
    if (!IsKnitting)
        return HeldSeconds;
    return HeldSeconds + static_cast<float>(Time().GameTime() - holdStart);
}

double KnittingSystem::SellPrice() const
{
    // A pleasant extra, never a better way to earn than tapping the line. A complete piece
    // pays at most KnitSellSeconds of the line's idle income, its points sharing that out by
    // their levels' gains: a piece knitted all of the top colour (the special rope's) pays
    // the whole of it, one of lower levels less. And it pays at most HeldSecondIncomeShare
    // of the idle income for each second it was held: no colour, held, pays faster.
    const GameConfigManager& config = *GameConfigManager::Instance;
    const RopeSystemController* line = IGameFlow::Instance != nullptr ? IGameFlow::Instance->GetActiveRopeSystem() : nullptr;
    if (KnittedLevels.empty() || line == nullptr || MItem == nullptr)
        return 0.0;
    const int incomeLevel = Utility::PrefUtility::GetIncomeLevel();
    const Utility::Formulas::GainTerms terms = config.RollPartGainTerms();
    const double idle = line->IdleIncomePerSecond();
    const double whole = config.KnitSellSeconds * idle;
    const double top = Utility::Formulas::SingleRopeGain(terms, config.SpecialRopeLevel(), incomeLevel) *
                       static_cast<double>(MItem->MPoints.size());
    if (!(whole > 0.0) || !(top > 0.0))
        return 0.0;
    const double share = Utility::Formulas::SumOfGains(terms, KnittedLevels, incomeLevel) / top;
    const double held = HeldSecondIncomeShare * idle * HeldSecondsNow();
    return std::min(whole * std::clamp(share, 0.0, 1.0), held);
}

bool KnittingSystem::IsSellable() const
{
    return MItem->IsComplete() && !KnittedLevels.empty();
}

void KnittingSystem::Sell()
{
    if (!IsSellable())
        return;
    const double price = SellPrice();
    StopKnitting();
    MItem->Restart();
    KnittedLevels.clear();
    HeldSeconds = 0.0f;
    Activate();
    CoinManager::Instance->Earn(price);
    onSold.Invoke(price);
    Utility::HapticUtility::Instance->Haptic(SellHaptic, false, false);
    onChanged.Invoke();
}
