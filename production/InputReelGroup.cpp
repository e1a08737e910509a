/*
 * Keeps a ring of reels, a merge that plays over many frames, and the income the ring earns. Each
 * change to the ring first works out a list of levels, then has Reseat destroy the old reels and
 * build new ones from it, and finally updates the counts and the result rope. Reel pointers
 * therefore do not survive a change, so a running merge has to check its reels every frame. Rotate
 * gathers the degrees that lead to payouts, and a separate routine refreshes the income label.
 * Initialize has to run before the ring is turned or its rope built, as both go through MSystem.
 */
#include "production/InputReelGroup.h"

#include <algorithm>

#include "economy/CoinManager.h"
#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "effects/FactoryEffect.h"
#include "effects/HapticUtility.h"
#include "effects/RotationFixer.h"
#include "engine/core/Awaiters.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "production/CustomResultRope.h"
#include "production/FactoryRope.h"
#include "production/IGameFlow.h"
#include "production/IInputReelGroup.h"
#include "production/InputReelController.h"
#include "production/MoneyPoint.h"
#include "production/RopeSystemController.h"

namespace
{
constexpr glm::vec3 Up(0.0f, 1.0f, 0.0f);
// Never equals a loop index in Reseat, so no reel is built as the appearing one.
constexpr int NoAppearingReel = -1;
} // namespace

void InputReelGroup::Initialize(RopeSystemController& system, int groupIndex)
{
    MSystem = &system;
    index = groupIndex;
    // The same system is kept twice: MSystem is asked for speed and materials, MObserver is told
    // of payouts.
    MObserver = &system;
    MMoneyPoint->Initialize();
}

void InputReelGroup::OnEnable()
{
    // Enabling again would otherwise leave the earlier label loop running beside the new one.
    StopAllRoutines();
    StartRoutine(IIncomeLabel());
}

void InputReelGroup::Refresh()
{
    // Reads InputReelCount, so the count must be right before the call; FinishMerge sets it first.
    CurrentRopeType = InputReelCount - 1;
    RefreshResultRope();
}

void InputReelGroup::RefreshResultRope()
{
    // The old rope goes before the new one is built under the same parent, so the two are never
    // there together. Callers bring Ropes and CurrentRopeType up to date first.
    if (GameObject* old = OutputRope.Get())
        GetScene().DestroyImmediate(*old);
    OutputRope = FactoryRope::Instance
                     ->CustomResultRope(MSystem->CurrentRopeType(), MSystem->GetCurrentMaterials(), *ResultRopesParent,
                                        glm::vec3(0.0f), FactoryRope::ResultRopeLength)
                     ->GetGameObject();
}

void InputReelGroup::ClearFill()
{
    // Also sizes the flags to the seats, which GetClosestLocalAngle needs before it indexes them.
    ReelSitPointsFill.assign(ReelSitPoints.size(), false);
}

float InputReelGroup::GetClosestLocalAngle(float targetAngle)
{
    float bestDistance = 10000.0f;
    int best = -1;
    for (std::size_t i = 0; i < ReelSitPoints.size(); ++i)
    {
        if (ReelSitPointsFill[i])
            continue;
        // There is no wrap at 360 degrees: for a target of 0, a seat at 350 counts as 350 away,
        // not 10.
        const float distance = std::abs(ReelSitPoints[i]->LocalEulerAngles().y - targetAngle);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    if (best < 0)
    {
        Log::Error("InputReelGroup: no free seat for a reel at " + std::to_string(targetAngle) + " degrees");
        return targetAngle;
    }
    // Taken until the next ClearFill, so that the next reel of the same re-seating gets another
    // seat.
    ReelSitPointsFill[static_cast<std::size_t>(best)] = true;
    return ReelSitPoints[static_cast<std::size_t>(best)]->LocalEulerAngles().y;
}

// The levels must be a list of their own, read before the call, because the reels they came from
// are destroyed here. InputReelCount, CurrentRopeType and the result rope are left to the caller.
void InputReelGroup::Reseat(const std::vector<int>& levels, int appearingIndex)
{
    ClearFill();
    for (InputReelController* reel : Ropes)
        reel->Destroy();
    Ropes.clear();
    if (levels.empty())
        return;
    // The empty case has returned above, so this never divides by zero. With seats at 0, 60, 120,
    // 180, 240 and 300 degrees, three reels aim at 0, 120 and 240 and fit exactly; four aim at 0,
    // 90, 180 and 270 and get 0, 60, 180 and 240, since ties go to the earlier seat.
    const float step = 360.0f / static_cast<float>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const float angle = GetClosestLocalAngle(step * static_cast<float>(i));
        Ropes.push_back(FactoryRope::Instance->InputReel(*this, *BottomRotatorParent, angle, levels[i],
                                                         static_cast<int>(i) == appearingIndex));
    }
}

bool InputReelGroup::AddInputReel(bool withFx, int level)
{
    if (!IsReelAddable())
        return false;
    // Raised by one rather than set from the ring, because a running merge has already taken its
    // reels off the count. With six reels merging three the count is 4, and an add makes it 5
    // while seven reels sit on the ring.
    ++InputReelCount;
    std::vector<int> levels = GetCurrentRopeLevels();
    levels.push_back(level);
    // The new reel is last in the list, so its index is the size minus 1.
    Reseat(levels, withFx ? static_cast<int>(levels.size()) - 1 : NoAppearingReel);
    CurrentRopeType = InputReelCount - 1;
    RefreshResultRope();
    return true;
}

void InputReelGroup::Rebuild(std::vector<int> levels)
{
    if (levels.size() > ReelSitPoints.size())
        levels.resize(ReelSitPoints.size());
    InputReelCount = static_cast<int>(levels.size());
    Reseat(levels, NoAppearingReel);
    CurrentRopeType = InputReelCount - 1;
    // The rebuilt ring has to turn the full payout angle before it earns.
    MoneyTotalRotate = 0.0f;
    RefreshResultRope();
}

bool InputReelGroup::RemoveInputReel(int levelToRemove)
{
    if (Ropes.empty())
        return false;
    std::vector<int> levels = GetCurrentRopeLevels();
    // Levels 0, 2, 0, 1 without level 0 become 2, 1. When no reel has the level, the ring is still
    // built again with the same levels and the result is true.
    std::erase(levels, levelToRemove);
    InputReelCount = static_cast<int>(levels.size());
    Reseat(levels, NoAppearingReel);
    // An emptied ring has rope type -1, which draws no rope.
    CurrentRopeType = InputReelCount - 1;
    RefreshResultRope();
    return true;
}

bool InputReelGroup::IsReelAddable() const
{
    // Counts the reels really seated, not InputReelCount: reels in a running merge hold their
    // seats until it ends.
    return Ropes.size() < ReelSitPoints.size();
}

bool InputReelGroup::IsMergable() const
{
    return !ChooseMerge().empty();
}

std::vector<InputReelController*> InputReelGroup::ChooseMerge() const
{
    // Applies to a full ring as well: with fewer than three reels nothing merges.
    if (static_cast<int>(Ropes.size()) < CountToMerge)
        return {};
    if (IsReelAddable())
        return GetMergable(CountToMerge);
    // A full ring merges three of a kind if it can, else two, else lifts its lowest reel.
    std::vector<InputReelController*> chosen;
    // The number of equal reels goes before their level. A full ring of levels 0, 1, 1, 2, 3, 4
    // merges the two of level 1 and leaves the 0 alone; only with no pair at all would the 0 be
    // lifted to 1.
    for (int count = CountToMerge; count >= 1 && chosen.empty(); --count)
        chosen = GetMergable(count);
    return chosen;
}

std::vector<InputReelController*> InputReelGroup::GetMergable(int mergableCount) const
{
    const int levels = GameConfigManager::Instance->RopeReelMaterialsCount();
    for (int level = 0; level < levels; ++level)
    {
        std::vector<InputReelController*> ofLevel;
        for (InputReelController* reel : Ropes)
        {
            if (reel->RopeLevel == level)
                ofLevel.push_back(reel);
        }
        if (static_cast<int>(ofLevel.size()) >= mergableCount)
        {
            // With four reels of the level and three wanted, the first three in ring order are
            // taken and the fourth stays.
            ofLevel.resize(static_cast<std::size_t>(mergableCount));
            return ofLevel;
        }
    }
    return {};
}

void InputReelGroup::MergeInputReel(MergedCallback mergedCb)
{
    if (IsMerging)
        return;
    const std::vector<InputReelController*> chosen = ChooseMerge();
    if (chosen.empty())
        return;
    // The merge's state is complete before the routine starts, since IMerge works from these
    // fields.
    IsMerging = true;
    mergingReels.assign(chosen.begin(), chosen.end());
    // GetMergable returns reels of a single level, so the first one speaks for all.
    mergingFromLevel = chosen.front()->RopeLevel;
    mergedCallback = std::move(mergedCb);
    // The chosen reels leave and one comes: three of six reels give 6 + 1 - 3 = 4, while lifting a
    // single reel leaves the count as it is. The reels themselves stay in Ropes until FinishMerge.
    InputReelCount += 1 - static_cast<int>(chosen.size());
    mergeRoutine = StartRoutine(IMerge());
}

std::vector<int> InputReelGroup::LevelsAfterMerge() const
{
    std::vector<const InputReelController*> merged;
    int fromLevel = mergingFromLevel;
    if (IsMerging)
    {
        for (const auto& reel : mergingReels)
            merged.push_back(reel.Get());
    }
    else
    {
        const std::vector<InputReelController*> chosen = ChooseMerge();
        if (chosen.empty())
            return GetCurrentRopeLevels();
        merged.assign(chosen.begin(), chosen.end());
        fromLevel = chosen.front()->RopeLevel;
    }
    std::vector<int> levels;
    for (const InputReelController* reel : Ropes)
    {
        // Compares the reels themselves, not their levels, so a spare reel of the merged level is
        // kept: 0, 0, 0, 0, 1 becomes 0, 1 and then the new 1.
        if (std::find(merged.begin(), merged.end(), reel) == merged.end())
            levels.push_back(reel->RopeLevel);
    }
    // The merged reel goes last; FinishMerge relies on this to make it appear and to place its
    // effect.
    levels.push_back(fromLevel + 1);
    return levels;
}

void InputReelGroup::PutBack(const std::vector<int>& levels)
{
    // A merge under way still takes its reels off once done.
    InputReelCount += static_cast<int>(levels.size()) - static_cast<int>(Ropes.size());
    // Comes after the count is adjusted, because that needs the old size of Ropes. With six reels
    // merging three the count is 4; putting back five levels makes it 4 + 5 - 6 = 3, which is what
    // the ring will hold after the merge.
    Reseat(levels, NoAppearingReel);
    CurrentRopeType = InputReelCount - 1;
    RefreshResultRope();
}

void InputReelGroup::CancelMerge()
{
    if (!IsMerging)
        return;
    // Stopped before the list is cleared, as the routine takes the last entry of mergingReels each
    // frame.
    mergeRoutine.Stop();
    mergingReels.clear();
    mergedCallback = nullptr;
    IsMerging = false;
    // Undoes the early reduction made by MergeInputReel.
    InputReelCount = static_cast<int>(Ropes.size());
}

void InputReelGroup::OnApplicationQuit()
{
    CompleteMerge();
}

void InputReelGroup::OnApplicationPause(bool paused)
{
    if (paused)
        CompleteMerge();
}

void InputReelGroup::CompleteMerge()
{
    if (!IsMerging)
        return;
    // Stopped first so that the routine cannot finish the same merge again. Unlike CancelMerge,
    // this leaves the reels and the callback in place, because FinishMerge needs them.
    mergeRoutine.Stop();
    FinishMerge();
}

std::vector<std::shared_ptr<Material>> InputReelGroup::GetCurrentMaterials() const
{
    std::vector<std::shared_ptr<Material>> materials;
    for (const InputReelController* reel : Ropes)
        materials.push_back(reel->GetMaterial());
    return materials;
}

std::vector<int> InputReelGroup::GetCurrentRopeLevels() const
{
    std::vector<int> levels;
    ListLevels(levels);
    return levels;
}

double InputReelGroup::IncomePerSecond()
{
    // Uses CalculateMoney rather than Collect, so that showing the income does not pulse the money
    // point.
    return Utility::Formulas::IncomePerSecond(MSystem->GetSpeedRegulated(), MMoneyPoint->CalculateMoney(LevelsNow()));
}

// The returned list is overwritten by the next call; whoever needs the levels for longer takes a
// copy from GetCurrentRopeLevels.
const std::vector<int>& InputReelGroup::LevelsNow()
{
    ListLevels(levelsNow);
    return levelsNow;
}

void InputReelGroup::ListLevels(std::vector<int>& levels) const
{
    levels.clear();
    for (const InputReelController* reel : Ropes)
        levels.push_back(reel->RopeLevel);
}

void InputReelGroup::Rotate(float amount)
{
    // All three parents turn by the same amount, which keeps the reels in step with the rope above
    // them.
    ResultRopesParent->Rotate(Up, amount);
    BottomRotatorParent->Rotate(Up, amount);
    TopRotatorParent->Rotate(Up, amount);
    TotalRotate += amount;
    MoneyTotalRotate += amount;
    // The labels show while the line idles and vanish while the player taps.
    const bool showPrices = MSystem->RotateSpeedMultiplier() < PriceLabelSpeedLimit;
    const int incomeLevel = Utility::PrefUtility::GetIncomeLevel();
    for (InputReelController* reel : Ropes)
        reel->SetPriceText(showPrices, incomeLevel);
    // The limit itself does not pay yet. In steps of 50 degrees the sum goes 50, 100, 150, 200 and
    // pays at 200.
    if (MoneyTotalRotate > PayoutRotation)
        Payout();
}

void InputReelGroup::Payout()
{
    // Collect also starts the pulse, so it is called once and its result serves both the coins and
    // the text.
    const double money = MMoneyPoint->Collect(LevelsNow());
    CoinManager::Instance->Earn(money);
    MObserver->OnMoneyAdd();
    const glm::vec3 at = MMoneyPoint->GetTransform().Position() + 0.35f * Up + 0.5f * glm::vec3(1.0f, 0.0f, 0.0f);
    std::string text = "+";
    text += Utility::TextUtility::Dollars(money, "0");
    FactoryEffect::Instance->Text(at, text);
    // At most one payout per step: what is above half a turn is dropped.
    MoneyTotalRotate = 0.0f;
    Utility::HapticUtility::Instance->Haptic(1, false, false);
}

Routine InputReelGroup::IMerge()
{
    ClearFill();
    const glm::vec3 meetingPoint(0.0f);
    // Kept apart because mergingReels may be emptied and filled again below.
    const std::size_t mergedCount = mergingReels.size();

    while (true)
    {
        // An add or remove meanwhile rebuilds the ring under the animation: go on with the
        // same choice among the new reels, or give up when the ring no longer has it.
        if (std::any_of(mergingReels.begin(), mergingReels.end(), [](const auto& reel) { return !reel; }))
        {
            // One lost reel discards the whole choice, since Reseat replaces every reel at once.
            mergingReels.clear();
            for (InputReelController* reel : Ropes)
            {
                if (reel->RopeLevel == mergingFromLevel && mergingReels.size() < mergedCount)
                    mergingReels.emplace_back(reel);
            }
            if (mergingReels.size() < mergedCount)
            {
                // Giving up puts the count back to the seated reels and drops the callback without
                // calling it.
                InputReelCount = static_cast<int>(Ropes.size());
                mergingReels.clear();
                mergedCallback = nullptr;
                IsMerging = false;
                co_return;
            }
        }

        // Each reel goes with the end of its strand, shrinking and spinning with it, so that
        // no strand hangs loose in the air; its price label, no longer earning, goes out.
        for (const auto& reel : mergingReels)
        {
            // Checked every frame because reels chosen again after a rebuild still need the new
            // parent, while the others already have it.
            if (reel->ReelMesh->Parent() != reel->BottomTip)
                reel->ReelMesh->SetParent(reel->BottomTip);
            reel->MRotationFixer->GetGameObject().SetActive(false);
        }
        const float deltaTime = Time().DeltaTime();
        // At 7.5 units a second, a tip 3 units away comes within the arrival distance of 0.1 after
        // 2.9 / 7.5, about 0.39 seconds.
        for (const auto& reel : mergingReels)
            reel->BottomTip->SetPosition(MoveTowards(reel->BottomTip->Position(), meetingPoint, MergeTipSpeed * deltaTime));
        for (const auto& reel : mergingReels)
            reel->BottomTip->SetLocalScale(MoveTowards(reel->BottomTip->LocalScale(), glm::vec3(0.0f), MergeTipShrinkSpeed * deltaTime));
        for (const auto& reel : mergingReels)
            reel->BottomTip->Rotate(glm::vec3(1.0f, 0.0f, 0.0f), MergeTipSpinSpeed * deltaTime);

        // Only the last reel's tip decides; the other merging reels are destroyed wherever they
        // are. The list is never empty here, because a merge starts with at least one reel and a
        // shorter choice has given up above.
        if (glm::distance(mergingReels.back()->BottomTip->Position(), meetingPoint) < MergeArrivalDistance)
        {
            // Empties mergingReels, so the loop must not go round again afterwards.
            FinishMerge();
            co_await NextFrame();
            co_return;
        }
        co_await NextFrame();
    }
}

void InputReelGroup::FinishMerge()
{
    // Both lists are read before Reseat destroys the reels, and LevelsAfterMerge still needs
    // IsMerging and mergingReels as they stand during the merge.
    const std::vector<int> levelsBefore = GetCurrentRopeLevels();
    const std::vector<int> levels = LevelsAfterMerge();
    const int newLevel = mergingFromLevel + 1;
    InputReelCount = static_cast<int>(levels.size());
    Reseat(levels, InputReelCount - 1);
    const GameConfigManager& config = *GameConfigManager::Instance;
    const glm::vec3 meetingPoint(0.0f);
    FactoryEffect::Instance->Merge(meetingPoint, config.GetRopeReelLevelElement(mergingFromLevel).MergeColor, 0.6f);
    FactoryEffect::Instance->Merge(Ropes.back()->BottomTip->Position(), config.GetRopeReelLevelElement(newLevel).MergeColor,
                                   1.25f);
    Refresh();
    mergingReels.clear();
    // The member is emptied before the call, and the local copy stays valid whatever the callback
    // does to the merge's state.
    const MergedCallback callback = std::exchange(mergedCallback, nullptr);
    if (callback)
        callback(newLevel, levelsBefore);
    // Cleared after the callback, so a MergeInputReel call made from inside it is ignored.
    IsMerging = false;
}

Routine InputReelGroup::IIncomeLabel()
{
    if (ObjPerSec != nullptr)
        ObjPerSec->SetActive(false);
    while (IGameFlow::Instance == nullptr || !IGameFlow::Instance->IsGameRunning())
        co_await WaitForSeconds(IncomeLabelPeriod);
    // The label waits for the first reel. Once shown, this routine does not hide it again, even if
    // the ring is emptied.
    while (Ropes.empty())
        co_await WaitForSeconds(IncomeLabelPeriod);
    if (ObjPerSec != nullptr)
        ObjPerSec->SetActive(true);
    while (true)
    {
        // While the line stands still the text keeps its last value.
        if (MSystem->GetSpeed() > 0.0f && TxtPerSec != nullptr)
        {
            TxtPerSec->Value = perSecondText.For(IncomePerSecond());
        }
        co_await WaitForSeconds(IncomeLabelPeriod);
    }
}
