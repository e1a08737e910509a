/*
 * Runs one line by passing work between the ring of input reels and the output reel. Each physics
 * step turns both by the same angle, taken from one speed multiplier that taps raise and time
 * pulls toward the idle value. Changes to the ring go through Refresh, which updates the rope
 * taken in by the output reel and then saves the layout, and a failed save is handled by the
 * caller. Initialize has to come before StartSystem, since it sets the Index under which the
 * layout is read and written.
 */
#include "production/RopeSystemController.h"

#include <algorithm>

#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "economy/SaveSystem.h"
#include "effects/HapticUtility.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "production/InputReelController.h"
#include "production/InputReelGroup.h"
#include "production/MoneyPoint.h"
#include "production/OutputReelController.h"

bool RopeSystemController::IsMerging() const
{
    return MInputReelGroup->IsMerging;
}

int RopeSystemController::RopesCount() const
{
    return static_cast<int>(MInputReelGroup->Ropes.size());
}

int RopeSystemController::RollCount() const
{
    return MOutputReelController->RollCount();
}

int RopeSystemController::CurrentRopeType() const
{
    return MInputReelGroup->CurrentRopeType;
}

glm::vec3 RopeSystemController::MoneyPointPosition() const
{
    return MInputReelGroup->MMoneyPoint->GetTransform().Position();
}

void RopeSystemController::Initialize(int index)
{
    rotateSpeedMultiplier = 0.0f;
    Index = index;
    IsInitialized = true;
    IsEnabled = true;
    MInputReelGroup->Initialize(*this, 0);
    MOutputReelController->Initialize(*this);
}

void RopeSystemController::StartSystem()
{
    onStarted.Invoke();
    rotateSpeedMultiplier = 0.0f;
    // With no saved layout the list is empty, so the ring is rebuilt without reels and FixedUpdate
    // does nothing until one is added.
    MInputReelGroup->Rebuild(SavedLevels());
    RefreshRopes();
}

void RopeSystemController::CompleteMerge()
{
    MInputReelGroup->CompleteMerge();
}

void RopeSystemController::SellAllRolls()
{
    // Goes straight to the output reel, past the checks in SellRolls: a running merge does not
    // stop this sale, and neither onRollsSold nor the haptic follows from here.
    if (RollCount() > 0)
        MOutputReelController->SellRolls(1.0f);
}

std::vector<int> RopeSystemController::SavedLevels() const
{
    const auto saved = Utility::SaveSystem::ReadRopeSystemInputReels(Index);
    return saved ? saved->ReelLevels() : std::vector<int>{};
}

bool RopeSystemController::Refresh()
{
    RefreshRopes();
    return Utility::SaveSystem::SaveInputReels(Index, BuildSaveRecord());
}

void RopeSystemController::RefreshRopes()
{
    // The ring's own rope was built with the change; the one the output reel takes in
    // follows it.
    MOutputReelController->RefreshResultRope();
    if (MInputReelGroup->IsMergable())
        onChanged.Invoke();
}

DataRopeSystem RopeSystemController::SaveRecordOf(const std::vector<DataInputReel>& reels) const
{
    DataInputReelGroup group;
    group.Index = MInputReelGroup->Index();
    // Both saving paths and the saved income use this filter, so a reel that comes from a bonus
    // can neither reach the file nor count as lasting income.
    const int special = GameConfigManager::Instance->SpecialRopeLevel();
    for (const DataInputReel& reel : reels)
    {
        if (reel.ReelLevel != special)
            group.InputReels.push_back(reel);
    }
    DataRopeSystem record;
    record.InputReelGroups.push_back(std::move(group));
    return record;
}

DataRopeSystem RopeSystemController::BuildSaveRecord() const
{
    std::vector<DataInputReel> reels;
    for (const InputReelController* reel : MInputReelGroup->Ropes)
        reels.push_back({reel->RopeLevel, reel->GetTransform().LocalEulerAngles().y});
    return SaveRecordOf(reels);
}

bool RopeSystemController::AddNewInputReel(int level)
{
    // Copied before the ring changes, because PutBack needs the levels as they were.
    const std::vector<int> before = GetCurrentRopeLevels();
    if (!MInputReelGroup->AddInputReel(true, level))
        return false;
    // Refresh stands first so that the save is tried for the special rope too. That rope is
    // accepted even when the write fails, since its record would not have contained it.
    if (Refresh() || level == GameConfigManager::Instance->SpecialRopeLevel())
        return true;
    // The file was not changed: the ring goes back to what it holds.
    MInputReelGroup->PutBack(before);
    // Only the ropes are refreshed: the file still holds the earlier layout, so there is nothing
    // to write.
    RefreshRopes();
    return false;
}

void RopeSystemController::RemoveInputReel(int level)
{
    if (MInputReelGroup->RemoveInputReel(level))
        Refresh();
}

bool RopeSystemController::MergeInputReel(MergedCallback mergedCb)
{
    if (IsMerging() || !IsMergable())
        return false;
    // The ring it will leave is saved before it starts: a crash during the animation keeps
    // the merge (the seats' angles are not read back, so the levels are all the file needs),
    // and a ring that cannot be written does not merge.
    std::vector<DataInputReel> reels;
    for (const int level : MInputReelGroup->LevelsAfterMerge())
        reels.push_back({level, 0.0f});
    if (!Utility::SaveSystem::SaveInputReels(Index, SaveRecordOf(reels)))
        return false;
    // Read before the merge starts and captured by value, because the callback runs after this
    // function may have returned and the ring's levels have changed.
    const int maxLevelBeforeMerge = GetCurrentMaxRopeLevel();
    MInputReelGroup->MergeInputReel([this, maxLevelBeforeMerge, mergedCb = std::move(mergedCb)](
                                        int newRopeLevel, const std::vector<int>& levelsBefore) {
        IsMergedTutorial = true;
        // A failed save here undoes nothing. It is only reported in IsSaved, and the receiver can
        // hand LevelsBefore to PutBackReels.
        const bool isSaved = Refresh();
        if (mergedCb)
            mergedCb({newRopeLevel, maxLevelBeforeMerge, isSaved, levelsBefore});
    });
    return true;
}

void RopeSystemController::PutBackReels(const std::vector<int>& levels)
{
    MInputReelGroup->CancelMerge();
    MInputReelGroup->PutBack(levels);
    Refresh();
}

bool RopeSystemController::IsMergable() const
{
    return MInputReelGroup->IsMergable();
}

bool RopeSystemController::IsReelAddable() const
{
    return MInputReelGroup->IsReelAddable();
}

std::vector<std::shared_ptr<Material>> RopeSystemController::GetCurrentMaterials() const
{
    return MInputReelGroup->GetCurrentMaterials();
}

std::vector<int> RopeSystemController::GetCurrentRopeLevels() const
{
    return MInputReelGroup->GetCurrentRopeLevels();
}

int RopeSystemController::GetCurrentMaxRopeLevel() const
{
    const std::vector<int> levels = GetCurrentRopeLevels();
    // The empty case is split off because max_element would return the end iterator, which must
    // not be dereferenced.
    return levels.empty() ? -1 : *std::max_element(levels.begin(), levels.end());
}

float RopeSystemController::GetSpeed() const
{
    const float speed = GameConfigManager::Instance->DefaultRotatingSpeed * rotateSpeedMultiplier;
    return GlobalVariables::IsSpeedUp ? speed * 2.0f : speed;
}

float RopeSystemController::GetSpeedRegulated() const
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    float speed = config.DefaultRotatingSpeed;
    // The multiplier is compared, not the speed: two quick taps from 0 give 0.5, still shown as
    // idle, and a third gives 0.75, shown as full speed. The label therefore has two levels, while
    // GetSpeed varies smoothly.
    if (rotateSpeedMultiplier <= 0.5f)
        speed *= config.IdleRotatingSpeedMultiplier;
    return GlobalVariables::IsSpeedUp ? speed * 2.0f : speed;
}

double RopeSystemController::IdleIncomePerSecond() const
{
    return IdleIncomeOf(GetCurrentRopeLevels());
}

double RopeSystemController::SavedIdleIncomePerSecond() const
{
    // Going through the save record drops the special rope, which is the only difference from
    // IdleIncomePerSecond.
    return IdleIncomeOf(BuildSaveRecord().ReelLevels());
}

double RopeSystemController::IdleIncomeOf(const std::vector<int>& levels)
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    const double payout = Utility::Formulas::SumOfGains(config.MoneyPointGainTerms(), levels, Utility::PrefUtility::GetIncomeLevel());
    return Utility::Formulas::IncomePerSecond(config.DefaultRotatingSpeed * config.IdleRotatingSpeedMultiplier, payout);
}

void RopeSystemController::Activate2XMoney()
{
    MInputReelGroup->MMoneyPoint->Activate2XMoneyPoint();
}

void RopeSystemController::Deactivate2XMoney()
{
    MInputReelGroup->MMoneyPoint->Deactivate2XMoneyPoint();
}

void RopeSystemController::SellRollsWithMultiplier(float multiplier)
{
    SellRolls(multiplier);
}

void RopeSystemController::SellRolls(float multiplier)
{
    if (IsMerging() || MOutputReelController->CalculateMoney() <= 1.0)
        return;
    // Position and count are taken before the sale, since with no rolls left the middle would be
    // the origin and the count 0.
    const glm::vec3 middle = MOutputReelController->GetRollsMiddleWorldPoint();
    const int rollCount = RollCount();
    MOutputReelController->SellRolls(multiplier);
    // Used when the scene has no main camera: the screen's centre at depth 0, so 1920 by 1080
    // gives (960, 540, 0).
    glm::vec3 screenPoint(glm::vec2(Services::ScreenSize()) * 0.5f, 0.0f);
    if (const Camera* camera = Camera::FindMain(GetScene()))
        screenPoint = camera->WorldToScreenPoint(middle, glm::vec2(Services::ScreenSize()));
    onRollsSold.Invoke(rollCount, screenPoint);
    onChanged.Invoke();
    Utility::HapticUtility::Instance->Haptic(3, false, false);
}

void RopeSystemController::OnTouchDown(glm::vec2)
{
    SpeedClick();
}

void RopeSystemController::SpeedClick()
{
    // Capped at 1: a tap at 0.9 would give 1.15 and is held at 1.
    rotateSpeedMultiplier = std::min(rotateSpeedMultiplier + RotateSpeedMultiplierIncreaseStep, 1.0f);
}

void RopeSystemController::OnSell()
{
    SellRolls(1.0f);
}

void RopeSystemController::OnRollCreated(int)
{
}

void RopeSystemController::OnRollPartCreated()
{
    onRollsWaiting.Invoke(true);
}

void RopeSystemController::OnRollSell()
{
    onRollsWaiting.Invoke(false);
}

void RopeSystemController::OnMoneyAdd()
{
    onChanged.Invoke();
}

void RopeSystemController::FixedUpdate()
{
    // With no reels the line stands still, and so does the multiplier.
    if (!IsInitialized || RopesCount() == 0 || !IsEnabled)
        return;
    const float stepTime = Time().FixedDeltaTime();
    const float amount = stepTime * GetSpeed();
    MOutputReelController->Rotate(amount);
    MInputReelGroup->Rotate(amount);
    // Works in both directions, so a line started at 0 climbs to the idle multiplier without a
    // tap. It comes after the rotation, so this step still turned at the earlier value. With steps
    // of 0.02 s the change is at most 0.01 a step.
    rotateSpeedMultiplier = MoveTowards(rotateSpeedMultiplier, GameConfigManager::Instance->IdleRotatingSpeedMultiplier,
                                        SpeedMultiplierDecay * stepTime);
    if (GlobalVariables::IsAutoClickActive)
    {
        const float now = Time().TimeSinceLevelLoad();
        // Taps are counted from the last one made, not from a fixed grid, so a late step does not
        // cause several at once. Each adds 0.25 while the decay takes about 0.125 between two, so
        // above the idle value the multiplier climbs to 1.
        if (now - LastAutoClickTime > AutoClickPeriod)
        {
            LastAutoClickTime = now;
            SpeedClick();
        }
    }
}
