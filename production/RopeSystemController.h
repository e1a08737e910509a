#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "economy/DataRopeSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "production/IInputReelGroup.h"
#include "production/IMenuGameTouchObserver.h"
#include "production/IOutputReelController.h"

class InputReelGroup;
class Material;
class OutputReelController;

// One production line (a rope system): a ring of input reels feeding an output reel. It owns
// the rotation speed of the whole line (taps raise the multiplier, idling lets it settle to
// the idle multiplier), advances both halves every physics step, sells the rolls, saves the
// reel layout after every change, and is the one object through which upgrades, bonuses and
// menus act on the line. What the menu shows of it follows its events.
class RopeSystemController : public Component,
                             public IMenuGameTouchObserver,
                             public IInputReelGroup,
                             public IOutputReelController
{
public:
    // How a merge ended: the new reel's level, the highest level before the merge, whether
    // the ring it left was saved, and the ring's levels just before it ended (what a merge
    // that cannot be kept is put back to).
    struct MergeEnd
    {
        int NewRopeLevel = 0;
        int MaxLevelBeforeMerge = 0;
        bool IsSaved = true;
        std::vector<int> LevelsBefore;
    };
    using MergedCallback = std::function<void(const MergeEnd& end)>;

    // What one tap adds to the speed multiplier.
    static constexpr float RotateSpeedMultiplierIncreaseStep = 0.25f;
    // The multiplier settles toward idle by this much per second.
    static constexpr float SpeedMultiplierDecay = 0.5f;
    // Seconds between two automatic taps while that bonus runs.
    static constexpr float AutoClickPeriod = 0.25f;

    // Set in the scene.
    InputReelGroup* MInputReelGroup = nullptr;
    OutputReelController* MOutputReelController = nullptr;

    bool IsInitialized = false;
    // The system's position in MainLevelManager::RopeSystems; names its save file.
    int Index = 0;
    // The physics step does nothing while false; nothing clears it.
    bool IsEnabled = false;
    // Time since the scene was loaded at the last automatic tap.
    float LastAutoClickTime = 0.0f;
    // Set when any merge of this system completes; the tutorial waits for it.
    bool IsMergedTutorial = false;

    // As the system starts: it is the line the player's taps and sales now reach.
    Event<> onStarted;
    // After a change that what the upgrade buttons show may follow: money came in (a payout,
    // a sale), or a refresh found the ring able to merge.
    Event<> onChanged;
    // Rolls sold: how many, and where they were on the screen (pixels; z is the depth).
    Event<int, glm::vec3> onRollsSold;
    // Whether there is something to sell: true as a roll part is made, false as the rolls go.
    Event<bool> onRollsWaiting;

    // 0 after Initialize, never above 1. Not saved: every start begins at 0.
    float RotateSpeedMultiplier() const { return rotateSpeedMultiplier; }
    bool IsMerging() const;
    int RopesCount() const;
    int RollCount() const;
    int CurrentRopeType() const;
    glm::vec3 MoneyPointPosition() const;

    // From MainLevelManager::Initialize, while the system's object is active.
    void Initialize(int index);
    // When the system becomes the running one: rebuilds the saved layout (on an empty ring,
    // however often the system has run before), the multiplier at 0, and refreshes the ropes
    // and buttons. It writes nothing: the ring is what its file holds.
    void StartSystem();
    // Finishes a merge under way at once, as when the game quits: a merge paid for is kept.
    void CompleteMerge();
    // Sells every roll for its value, however small (the sale button's floor of 1 is for the
    // player's presses): what a line that stops running has wound is not lost.
    void SellAllRolls();

    // Adds a reel with its appearing effect; refreshes (and saves) if the ring took it. A reel
    // the layout holds (any but the special rope's, which is never saved) stays only when its
    // layout is kept: when it cannot be written the ring is put back as it was, as if it were
    // full. Whether the reel is on the ring.
    bool AddNewInputReel(int level);
    // Removes every reel of the level; refreshes (and saves) if the ring did.
    void RemoveInputReel(int level);
    // Merges as the ring allows, once the ring it will leave is saved; once the animation is
    // over the layout is saved again and mergedCb told how the merge ended. Whether the merge
    // runs: a merge the ring cannot carry out, or whose ring cannot be written, does not start
    // and mergedCb is never called.
    bool MergeInputReel(MergedCallback mergedCb);
    // The ring as `levels` again, with no effect, refreshed and saved as far as the disk lets:
    // a purchase whose stores could not all be written put back. A merge under way stops,
    // unfinished, and its callback is never called.
    void PutBackReels(const std::vector<int>& levels);
    bool IsMergable() const;
    bool IsReelAddable() const;

    std::vector<std::shared_ptr<Material>> GetCurrentMaterials() const;
    std::vector<int> GetCurrentRopeLevels() const;
    // The highest rope level on the ring, the special rope included; -1 with no reels.
    int GetCurrentMaxRopeLevel() const;
    // Degrees per second at the current multiplier (doubled during the speed bonus).
    float GetSpeed() const;
    // The speed the income-per-second label shows: full speed while the player taps briskly
    // (multiplier above 0.5), otherwise the idle speed; doubled during the speed bonus.
    float GetSpeedRegulated() const;
    // What the ring's reels earn per second at the idle speed and the stored income level, as
    // the income label shows it, with no bonus counted but the reels on the ring now (the
    // special rope's too, while it runs).
    double IdleIncomePerSecond() const;
    // The same for the saved ring (BuildSaveRecord's reels): what the line earns once every
    // timed bonus has run out, as a start-up rebuilds it.
    double SavedIdleIncomePerSecond() const;

    void Activate2XMoney();
    void Deactivate2XMoney();
    void SellRollsWithMultiplier(float multiplier);
    // Sells the rolls for their value times `multiplier`, unless a merge runs or they are
    // worth 1 or less.
    void SellRolls(float multiplier);

    // One tap on the play area: the multiplier rises by one step, up to 1. The position is
    // not used.
    void OnTouchDown(glm::vec2 touchDownPos) override;
    void SpeedClick();
    void OnSell() override;

    void OnRollCreated(int rollCount) override;
    void OnRollPartCreated() override;
    void OnRollSell() override;
    void OnMoneyAdd() override;

    // The save record of the ring as it is: one group, its reels' levels and angles, the
    // special rope left out (it comes from a bonus and is never kept).
    DataRopeSystem BuildSaveRecord() const;
    // The record of a ring of these reels (the special rope left out: it is never saved).
    DataRopeSystem SaveRecordOf(const std::vector<DataInputReel>& reels) const;

protected:
    void FixedUpdate() override;

private:
    // The levels of the saved layout; none when there is no layout to read.
    std::vector<int> SavedLevels() const;
    // The output reel's rope and the upgrade buttons; then the layout saved: whether it was kept.
    bool Refresh();
    void RefreshRopes();
    static double IdleIncomeOf(const std::vector<int>& levels);

    float rotateSpeedMultiplier = 0.0f;
};
