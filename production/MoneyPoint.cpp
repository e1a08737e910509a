#include "production/MoneyPoint.h"

#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MoveTowards.h"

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

float MoneyPoint::Collect(const std::vector<int>& ropeLevels)
{
    StopAllRoutines();
    for (Transform* entry : Scale)
        StartRoutine(IPulse(entry));
    return CalculateMoney(ropeLevels);
}

float MoneyPoint::CalculateMoney(const std::vector<int>& ropeLevels) const
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    float value = 0.0f;
    for (const int level : ropeLevels)
        value += config.GetMoneyPointSingleRopeGain(level, Utility::PrefUtility::GetIncomeLevel());
    return GlobalVariables::Is2XActive ? value + value : value;
}

Routine MoneyPoint::IPulse(Transform* entry)
{
    const glm::vec3 start(1.0f);
    const glm::vec3 peak(PulsePeak);
    while (entry->LocalScale().x < peak.x)
    {
        entry->SetLocalScale(MoveTowards(entry->LocalScale(), peak, PulseSpeed * Time().DeltaTime()));
        co_await NextFrame();
    }
    entry->SetLocalScale(peak);
    while (entry->LocalScale().x > start.x)
    {
        entry->SetLocalScale(MoveTowards(entry->LocalScale(), start, PulseSpeed * Time().DeltaTime()));
        co_await NextFrame();
    }
    entry->SetLocalScale(start);
    co_await NextFrame();
}
