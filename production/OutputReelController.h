#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "economy/MoneyText.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "production/RollValueSum.h"
#include "production/SettledRoll.h"

class CustomRoll;
class GameObject;
class IOutputReelController;
class MeshInstances;
class RopeSystemController;
class Text;
class Transform;

// Winds the twisted rope into rolls: creates rolls in lines of MaxLineCount, adds a part to
// the rolls being wound every 240 degrees of line rotation, shows their value and sells them.
// Only the rolls being wound (the newest MaxLineCount) are objects; an older roll never
// changes again and is kept as a record, drawn from copies of its renderers, so that a bar
// left to fill for hours costs a few hundred bytes a roll and the same frame as ever.
class OutputReelController : public Component
{
public:
    // Degrees of roll rotation before the first roll, and between two parts.
    static constexpr float FirstRollRotation = 15.0f;
    static constexpr float PartRotation = 60.0f;
    // Rolls turn at this fraction of the line's speed.
    static constexpr float RollSpeedFactor = 0.25f;
    static constexpr float RollSpacing = -0.15f;
    static constexpr float LineScaleStep = 0.2f;
    // The outermost line is drawn no thicker than a roll of this scale: past it the whole
    // winding is flattened toward the bar (never along it), so that however many lines a
    // long run winds, they stay between the labels above the bar and the rope below.
    static constexpr float FitLineScale = 1.4f;
    // Nor is a roll drawn wider along the bar than one of this scale, the twenty-first line's
    // (so a bar of up to 210 rolls is drawn exactly as the line gives it): later lines keep
    // this width while they go on growing round the bar, so that a long run's bar stays
    // inside the window, clear of the buttons at its sides, instead of rolls each wider than
    // the window lying over each other twenty deep.
    static constexpr float FitRollWidth = 5.0f;

    // How many lines of rolls are drawn: the line being wound and the one under it. The
    // newest roll is never full, and through its gaps the line under it shows; that line's
    // rolls are all full and cover every line under them (smaller, narrower, wound inside),
    // so the older lines stay records only.
    static constexpr int DrawnLines = 2;

    // The rolls being wound, in creation order: the newest MaxLineCount of all the rolls.
    std::vector<CustomRoll*> Rolls;
    // The rolls before them, in creation order, no longer wound.
    std::vector<SettledRoll> SettledRolls;
    // Set in the scene: draws the settled rolls of the drawn lines, in the roll rotator's space.
    MeshInstances* SettledRollCopies = nullptr;
    Transform* IncomingRopesParent = nullptr;
    Transform* RollStartPointParent = nullptr;
    Transform* RollRotatorParent = nullptr;
    RopeSystemController* MSystem = nullptr;
    IOutputReelController* MObserver = nullptr;
    Ref<GameObject> InputRope;
    Text* TxtCurrentMoney = nullptr;
    // Roll rotation since the last part (or the last sale).
    float RotationToRoll = 0.0f;
    int MaxLineCount = 10;

    // Every roll: the settled ones and those being wound.
    int RollCount() const { return static_cast<int>(SettledRolls.size() + Rolls.size()); }
    // The parts of each roll, in creation order.
    std::vector<int> RollPartCounts() const;

    void Initialize(RopeSystemController& system);
    void RefreshResultRope();
    // Every physics step, before the input reel group: `amount` degrees of line rotation.
    void Rotate(float amount);
    void AddRoll();
    // The sum of every roll's value, in creation order. Costs the rolls still being wound,
    // not every roll.
    double CalculateMoney() const;
    void RefreshMoneyText();
    // Sells every roll for its value times `multiplier`; returns the value.
    double SellRolls(float multiplier);
    void ClearRolls();
    // The average world position of the rolls; the origin when there are none.
    glm::vec3 GetRollsMiddleWorldPoint() const;

private:
    // The oldest roll being wound no longer is: it becomes a record, and its object goes.
    void SettleOldestRoll();

    mutable RollValueSum rollsValue;
    Utility::MoneyText moneyText{"0"};
};
