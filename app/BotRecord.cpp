#include "app/BotRecord.h"

#include <algorithm>

#include "economy/CoinManager.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "flow/MainLevelManager.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"
#include "publisher/MXAdvertisementManager.h"
#include "ui/FactoryPopup.h"
#include "upgrades/BonusManager.h"

using Utility::PrefUtility;

namespace
{
const char* const BonusNames[] = {"double money", "auto tap", "new-colour rope", "double speed", "special rope"};

RopeSystemController* Line()
{
    const auto* levels = LevelSystem::MainLevelManager::Instance;
    return levels != nullptr ? levels->ActiveRopeSystem : nullptr;
}

// The highest ordinary rope level on the ring (the special rope comes and goes with its
// bonus); -1 with none.
int HighestLevel(const std::vector<int>& reels)
{
    const int special = GameConfigManager::Instance->SpecialRopeLevel();
    int highest = -1;
    for (const int level : reels)
    {
        if (level != special)
            highest = std::max(highest, level);
    }
    return highest;
}
} // namespace

void BotRecord::Begin()
{
    mergeLevelAtBegin = PrefUtility::GetMergeLevel();
    mapAtBegin = PrefUtility::GetCurrentMap();
    const TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    rewardedAtBegin = network.RewardedShown();
    interstitialsAtBegin = network.InterstitialsShown();
    if (const RopeSystemController* line = Line())
        highestLevel = HighestLevel(line->GetCurrentRopeLevels());
    if (const FactoryPopup* popups = FactoryPopup::Instance)
        lastPopupTime = popups->LastPopupTime;
    Sample(0.0);
}

void BotRecord::Reach(const std::string& what, double time)
{
    if (reached.emplace(what, true).second)
        Milestones.push_back({what, time});
}

void BotRecord::Sample(double time)
{
    RopeSystemController* line = Line();
    if (line == nullptr || CoinManager::Instance == nullptr)
        return;
    Last = {time, CoinManager::Instance->Money, line->MInputReelGroup->IncomePerSecond()};
    if (Points.empty() || time >= Points.back().Time + PointSeconds)
        Points.push_back(Last);
    for (const int minute : CheckMinutes)
    {
        if (time >= minute * 60.0 && !AtMinute.contains(minute))
            AtMinute[minute] = Last;
    }

    Reels = line->GetCurrentRopeLevels();
    SpecialLevel = GameConfigManager::Instance->SpecialRopeLevel();
    AddLevel = PrefUtility::GetAddLevel();
    MergeLevel = PrefUtility::GetMergeLevel();
    IncomeLevel = PrefUtility::GetIncomeLevel();
    Map = PrefUtility::GetCurrentMap();
    Rolls = line->RollCount();
    RollValue = line->MOutputReelController->CalculateMoney();

    if (Map > 0)
        Reach(MapMilestone(Map), time);
    if (MergeLevel > mergeLevelAtBegin && Map == mapAtBegin)
        Reach(FirstMerge, time);
    for (const int highest = HighestLevel(Reels); highestLevel < highest;)
        Reach(RopeLevelMilestone(++highestLevel), time);
    for (const int level : AddLevels)
    {
        if (AddLevel >= level)
            Reach(AddLevelMilestone(level), time);
    }
    for (const MoneyMark& mark : MoneyMarks)
    {
        if (Last.Money >= mark.Amount)
            Reach(MoneyMilestone(mark), time);
    }

    const TestAdNetwork& network = MXAdvertisementManager::Instance->Network();
    RewardedVideos = network.RewardedShown() - rewardedAtBegin;
    Interstitials = network.InterstitialsShown() - interstitialsAtBegin;

    if (const FactoryPopup* popups = FactoryPopup::Instance; popups != nullptr && popups->LastPopupTime != lastPopupTime)
    {
        lastPopupTime = popups->LastPopupTime;
        if (const GameObject* popup = popups->LastPopup.Get())
            ++PopupsShown[popup->GetName()];
    }
    if (const BonusManager* bonuses = BonusManager::Instance)
    {
        const bool active[] = {bonuses->IsMoney2xActive, bonuses->IsAutoClickActive, bonuses->IsAddNewColorRopeActive,
                               bonuses->IsSpeedUpActive, bonuses->IsAddSpecialRopeActive};
        for (std::size_t slot = 0; slot < bonusWasActive.size(); ++slot)
        {
            if (active[slot] && !bonusWasActive[slot])
                ++BonusesRun[BonusNames[slot]];
            bonusWasActive[slot] = active[slot];
        }
    }
}

void BotRecord::Claimed(const std::string& kind)
{
    ++PopupsClaimed[kind];
}
