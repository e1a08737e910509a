/*
 * Winds the finished rope onto rolls and sells them. Rotate turns the line's movement into roll
 * rotation, and each time enough has gathered every roll in Rolls takes one more part; when the
 * newest is full, the next one is started. Only the newest rolls stay live objects: older ones
 * become SettledRolls, which keep what is needed for value, part count and position. The two lists
 * together, settled first, are all rolls from oldest to newest, and a sale clears both.
 */
#include "production/OutputReelController.h"

#include <algorithm>

#include "economy/CoinManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshInstances.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "production/CustomResultRope.h"
#include "production/CustomRoll.h"
#include "production/FactoryRope.h"
#include "production/IOutputReelController.h"
#include "production/InputReelGroup.h"
#include "production/RopeSystemController.h"

void OutputReelController::Initialize(RopeSystemController& system)
{
    MObserver = &system;
    MSystem = &system;
}

void OutputReelController::RefreshResultRope()
{
    if (GameObject* old = InputRope.Get())
        GetScene().DestroyImmediate(*old);
    // Type and materials come straight from the input ring, so the ring must be up to date before
    // this is called.
    const InputReelGroup& group = *MSystem->MInputReelGroup;
    InputRope = FactoryRope::Instance
                    ->CustomResultRope(group.CurrentRopeType, group.GetCurrentMaterials(), *IncomingRopesParent,
                                       glm::vec3(0.0f), FactoryRope::ResultRopeLength)
                    ->GetGameObject();
}

void OutputReelController::Rotate(float amount)
{
    // The first roll appears before a whole part has been wound. The test sees the rotation
    // gathered up to the previous step.
    if (RotationToRoll > FirstRollRotation && Rolls.empty())
    {
        AddRoll();
        MObserver->OnRollPartCreated();
        RefreshMoneyText();
    }
    // The minus sign turns the incoming rope against the direction InputReelGroup::Rotate uses for
    // the same sign.
    IncomingRopesParent->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), -amount, eSpace::WORLD);
    RotationToRoll += amount * RollSpeedFactor;
    RollRotatorParent->Rotate(glm::vec3(1.0f, 0.0f, 0.0f), amount * RollSpeedFactor, eSpace::WORLD);

    if (RotationToRoll > PartRotation)
    {
        // What exceeds the limit is dropped, so a step winds at most one part.
        RotationToRoll = 0.0f;
        // A step that turns the line by more than 180 degrees from a sale jumps past the
        // first roll's moment: create that roll first, then wind as usual.
        if (Rolls.empty())
            AddRoll();
        // Each roll takes its new part after the roll before it has taken its own.
        for (CustomRoll* roll : Rolls)
            roll->AddFill();
        MObserver->OnRollPartCreated();
        // Runs after the loop, because AddRoll adds to and may erase from Rolls. A roll created
        // here gets its first AddFill with the next part.
        if (Rolls.back()->IsFilled())
            AddRoll();
        RefreshMoneyText();
    }
}

void OutputReelController::AddRoll()
{
    const int n = RollCount();
    // Rolls fill a line, then start another over it. With a MaxLineCount of 5, for example, n = 7
    // gives row 1, column 2.
    const int row = n / MaxLineCount;
    const int column = n % MaxLineCount;
    const float x = RollStartPointParent->LocalPosition().x + static_cast<float>(column) * RollSpacing;
    // The first roll of a line has no neighbour to continue from.
    CustomRoll* previous = column != 0 ? Rolls.back() : nullptr;
    const float scale = 1.0f + LineScaleStep * static_cast<float>(row);
    // Shrinks the whole parent once a line outgrows the limit. With a FitLineScale of 1.5, a scale
    // of 2 gives 0.75, and 2 * 0.75 is 1.5 again. X stays at 1, so the spacing is kept.
    const float fit = std::min(1.0f, FitLineScale / scale);
    RollRotatorParent->SetLocalScale({1.0f, fit, fit});
    CustomRoll* roll = FactoryRope::Instance->CustomRoll(*MSystem, *RollRotatorParent, {x, 0.0f, 0.0f}, previous, scale);
    if (scale > FitRollWidth)
        roll->GetTransform().SetLocalScale({FitRollWidth, scale, scale});
    Rolls.push_back(roll);
    if (RollCount() > MaxLineCount)
        SettleOldestRoll();
    MObserver->OnRollCreated(RollCount());
}

void OutputReelController::SettleOldestRoll()
{
    // Refers to the roll itself, not to the list entry, so it stays valid after the erase.
    CustomRoll& oldest = *Rolls.front();
    Rolls.erase(Rolls.begin());
    SettledRolls.emplace_back(oldest);
    // The next roll must take over what it needs before its neighbour is destroyed; the first roll
    // of a line has no such link.
    if (Rolls.front()->PreviousRoll == &oldest)
        Rolls.front()->KeepPreviousRollsOldestPart();
    if (SettledRollCopies != nullptr)
    {
        // Copies of the settled rolls of the drawn lines, one group a roll: their coils only,
        // as the core inside a full coil under the line being wound is never seen.
        SettledRollCopies->AddGroup(oldest.RollPartsParent->GetGameObject());
        // With 5 rolls a line, 2 drawn lines and 16 rolls, the newest line is 3 and the first
        // drawn roll is 10. Of the 11 settled rolls only number 10 is still drawn, so one group is
        // kept.
        const int newestLine = (RollCount() - 1) / MaxLineCount;
        const int firstDrawnRoll = std::max(0, newestLine - DrawnLines + 1) * MaxLineCount;
        const int drawnSettled = std::max(0, static_cast<int>(SettledRolls.size()) - firstDrawnRoll);
        while (SettledRollCopies->GroupCount() > drawnSettled)
            SettledRollCopies->DropOldestGroup();
    }
    GetScene().DestroyImmediate(oldest.GetGameObject());
}

std::vector<int> OutputReelController::RollPartCounts() const
{
    std::vector<int> counts;
    counts.reserve(static_cast<std::size_t>(RollCount()));
    for (const SettledRoll& roll : SettledRolls)
        counts.push_back(roll.PartCount());
    for (const CustomRoll* roll : Rolls)
        counts.push_back(static_cast<int>(roll->Parts.size()));
    return counts;
}

double OutputReelController::CalculateMoney() const
{
    const int count = RollCount();
    const int incomeLevel = Utility::PrefUtility::GetIncomeLevel();
    // Only the newest MaxLineCount rolls take parts; the older ones keep their value.
    const int settled = static_cast<int>(SettledRolls.size());
    // The index runs over both lists: with 11 settled rolls, 10 is the last settled one and 11 is
    // Rolls[0].
    return rollsValue.Total(count, settled, incomeLevel, [this, settled, incomeLevel](int i) {
        return i < settled ? SettledRolls[static_cast<std::size_t>(i)].GetPriceValue(incomeLevel)
                           : Rolls[static_cast<std::size_t>(i - settled)]->GetPriceValue(incomeLevel);
    });
}

void OutputReelController::RefreshMoneyText()
{
    if (TxtCurrentMoney != nullptr)
        TxtCurrentMoney->Value = moneyText.For(CalculateMoney());
}

double OutputReelController::SellRolls(float multiplier)
{
    // Valued before the rolls are cleared. The result leaves out the multiplier: rolls worth 100
    // sold at 2 earn 200 and return 100.
    const double money = CalculateMoney();
    ClearRolls();
    CoinManager::Instance->Earn(money * multiplier);
    RefreshMoneyText();
    return money;
}

void OutputReelController::ClearRolls()
{
    for (CustomRoll* roll : Rolls)
        GetScene().DestroyImmediate(roll->GetGameObject());
    Rolls.clear();
    SettledRolls.clear();
    if (SettledRollCopies != nullptr)
        SettledRollCopies->Clear();
    // Undoes the shrinking done by AddRoll for higher lines.
    RollRotatorParent->SetLocalScale(glm::vec3(1.0f));
    // The next rolls reuse the same indices, so the values kept for the sold ones must go.
    rollsValue.Reset();
    RotationToRoll = 0.0f;
    // Told once everything is empty; in SellRolls this comes before the coins are earned.
    MObserver->OnRollSell();
}

glm::vec3 OutputReelController::GetRollsMiddleWorldPoint() const
{
    // Avoids dividing by zero below.
    if (RollCount() == 0)
        return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    // Settled rolls have no object left, so their stored local position is converted through the
    // parent they hung on.
    for (const SettledRoll& roll : SettledRolls)
        sum += RollRotatorParent->TransformPoint(roll.LocalPosition());
    for (const CustomRoll* roll : Rolls)
        sum += roll->GetTransform().Position();
    return sum / static_cast<float>(RollCount());
}
