#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "economy/MoneyText.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

class GameObject;
class IInputReelGroup;
class InputReelController;
class Material;
class MoneyPoint;
class RopeSystemController;
class Text;
class Transform;

// The ring of input reels of one rope system: reels sit on fixed seats around the centre and
// spin together. It adds, removes and merges reels (every change re-seats the whole ring),
// pays out every half turn at its money point, shows the income per second and keeps the
// twisted rope that leaves the ring up to date.
class InputReelGroup : public Component
{
public:
    // The new reel's level, and the ring's levels just before the merge ended (its merged
    // reels still on it).
    using MergedCallback = std::function<void(int newRopeLevel, const std::vector<int>& levelsBefore)>;

    static constexpr int CountToMerge = 3;
    // Degrees of ring rotation per payout.
    static constexpr float PayoutRotation = 180.0f;
    // Reel price labels show while the speed multiplier is below this.
    static constexpr float PriceLabelSpeedLimit = 0.2f;
    static constexpr float IncomeLabelPeriod = 0.25f;
    // Merge animation: the merged reels' bottom tips fly to the origin, shrink and spin.
    static constexpr float MergeTipSpeed = 7.5f;
    static constexpr float MergeTipShrinkSpeed = 4.0f;
    static constexpr float MergeTipSpinSpeed = 1000.0f;
    static constexpr float MergeArrivalDistance = 0.1f;

    // Set in the scene.
    Transform* ResultRopesParent = nullptr;
    Transform* TopRotatorParent = nullptr;
    // Parent of the reels; its world position is the centre of the ring.
    Transform* BottomRotatorParent = nullptr;
    // The seats; each stands for the Y angle of its local rotation.
    std::vector<Transform*> ReelSitPoints;
    // One per seat: taken during the current re-seating.
    std::vector<bool> ReelSitPointsFill;
    Ref<GameObject> OutputRope;
    RopeSystemController* MSystem = nullptr;
    MoneyPoint* MMoneyPoint = nullptr;
    IInputReelGroup* MObserver = nullptr;
    // In seating order: the order of rope levels and materials everywhere.
    std::vector<InputReelController*> Ropes;
    Text* TxtPerSec = nullptr;
    GameObject* ObjPerSec = nullptr;
    // Reels minus 1.
    int CurrentRopeType = 0;
    float TotalRotate = 0.0f;
    // Degrees since the last payout.
    float MoneyTotalRotate = 0.0f;
    // Reels once the current operation is complete.
    int InputReelCount = 0;
    bool IsMerging = false;

    int Index() const { return index; }

    void Initialize(RopeSystemController& system, int groupIndex);
    void Refresh();
    // The twisted rope built anew for the reels on the ring. Each change of the ring (an add,
    // a removal, a rebuild, a merge's end, a put back) builds it once, so that it always shows
    // the reels on the ring.
    void RefreshResultRope();
    // False, and nothing changes, on a full ring.
    bool AddInputReel(bool withFx, int level);
    // Takes every reel off the ring and seats `levels` instead, with no effect, as many as it
    // has seats (the rest are dropped): a system started again is rebuilt from its file.
    void Rebuild(std::vector<int> levels);
    // Removes every reel of the level; false only on an empty ring.
    bool RemoveInputReel(int levelToRemove);
    bool IsReelAddable() const;
    // Whether a merge would change the ring: a full ring merges three, else two of a kind,
    // else lifts its lowest reel alone, each of a level below the materials count; otherwise
    // three reels of one such level are needed. A full ring of higher levels only (the last
    // colour's merge and up, the special rope) has nothing to merge. The merge button, the
    // upgrades and MergeInputReel all read this one rule.
    bool IsMergable() const;
    // The first `mergableCount` reels of the lowest level below the materials count that has
    // that many; empty when none has.
    std::vector<InputReelController*> GetMergable(int mergableCount) const;
    // Starts the merge animation; ignored (no callback) when it cannot be carried out.
    void MergeInputReel(MergedCallback mergedCb);
    // The ring's levels once the merge under way is done; with none under way, once the merge
    // MergeInputReel would start is (the ring as it is, when it has nothing to merge).
    std::vector<int> LevelsAfterMerge() const;
    // Seats `levels` anew with no effect: the ring as it was before a change that could not be
    // kept. A merge under way goes on among the new reels, as after any rebuild.
    void PutBack(const std::vector<int>& levels);
    // Stops a merge under way where it is, unfinished: its callback is never called, and the
    // ring counts its reels as they stand (PutBack then seats them as they were).
    void CancelMerge();
    // Ends a running merge at once, as its last frame would (the game quits or goes to the
    // background, and a merge paid for must not be lost with the animation).
    void CompleteMerge();
    std::vector<std::shared_ptr<Material>> GetCurrentMaterials() const;
    std::vector<int> GetCurrentRopeLevels() const;
    // What the income label shows: the payouts per second at the line's regulated speed, for
    // the reels now, double money counted.
    double IncomePerSecond();
    // Every physics step: `amount` degrees.
    void Rotate(float amount);
    void ClearFill();
    // Takes the free seat whose angle is nearest `targetAngle` (plain difference, the earlier
    // seat on a tie) and returns its angle. With no free seat (never asked for by the ring's
    // own operations) it logs an error and returns `targetAngle`, taking nothing.
    float GetClosestLocalAngle(float targetAngle);

protected:
    void OnEnable() override;
    // A merge paid for is finished at once rather than lost with the process.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

private:
    // Destroys every reel and seats `levels` anew, evenly as the seats allow; the reel at
    // `appearingIndex` (if any) grows into view.
    void Reseat(const std::vector<int>& levels, int appearingIndex);
    // The reels a merge takes now, by the rule of IsMergable; empty when it would change
    // nothing.
    std::vector<InputReelController*> ChooseMerge() const;
    void Payout();
    Routine IMerge();
    // The merge's last step: the ring rebuilt, the effects, the callback.
    void FinishMerge();
    Routine IIncomeLabel();
    // The reels' levels in ring order, in a list kept between calls: what a payout and the
    // income label value, with no allocation.
    const std::vector<int>& LevelsNow();
    void ListLevels(std::vector<int>& levels) const;

    int index = 0;
    // The merge under way: the reels it takes (in ring order), their level, whom to tell.
    std::vector<Ref<InputReelController>> mergingReels;
    int mergingFromLevel = 0;
    MergedCallback mergedCallback;
    RoutineHandle mergeRoutine;
    std::vector<int> levelsNow;
    Utility::MoneyText perSecondText{"0.0", "/s"};
};
