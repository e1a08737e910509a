/*
 * Values a payout and pulses the visuals for it. Collect does both, while CalculateMoney changes
 * nothing and can be called just to show a price. The doubling follows GlobalVariables at each
 * valuation; the two 2X methods only switch visuals.
 */
#include "production/MoneyPoint.h"

#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/core/Awaiters.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScaleTowards.h"

void MoneyPoint::Initialize()
{
    ShowOnlyFirst();
}

void MoneyPoint::Activate2XMoneyPoint()
{
    for (Transform* entry : Scale)
        entry->GetGameObject().SetActive(true);
}

void MoneyPoint::Deactivate2XMoneyPoint()
{
    ShowOnlyFirst();
}

void MoneyPoint::ShowOnlyFirst()
{
    for (Transform* entry : Scale)
        entry->GetGameObject().SetActive(false);
    if (!Scale.empty())
        Scale.front()->GetGameObject().SetActive(true);
}

double MoneyPoint::Collect(const std::vector<int>& ropeLevels)
{
    // A payout may come before the last pulse has ended; without this, two routines would scale
    // the same entry.
    StopAllRoutines();
    for (Transform* entry : Scale)
        StartRoutine(IPulse(entry));
    return CalculateMoney(ropeLevels);
}

double MoneyPoint::CalculateMoney(const std::vector<int>& ropeLevels) const
{
    const double value = Utility::Formulas::SumOfGains(GameConfigManager::Instance->MoneyPointGainTerms(), ropeLevels,
                                                       Utility::PrefUtility::GetIncomeLevel());
    // Read at every call, so a change counts from the next valuation on.
    return GlobalVariables::Is2XActive ? value + value : value;
}

Routine MoneyPoint::IPulse(Transform* entry)
{
    co_await ScaleTowards(*entry, glm::vec3(PulsePeak), PulseSpeed, true);
    // Back down in the same frame as the snap to the peak.
    co_await ScaleTowards(*entry, glm::vec3(1.0f), PulseSpeed, false);
    co_await NextFrame();
}
