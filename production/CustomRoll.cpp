/*
 * Winds a roll part by part and prices it as the sum of those parts. A new part's rope comes from
 * the previous roll's oldest part, else from a kept copy of one, else from the rope system.
 * ActiveIndex picks both the slot to wind next and the oldest part, so winding and the queries
 * rely on it. Initialize must run first, as it sets the sources and winds the first part.
 */
#include "production/CustomRoll.h"

#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "production/CustomRollPart.h"
#include "production/FactoryRope.h"
#include "production/RopeSystemController.h"

void CustomRoll::Initialize(RopeSystemController& system, CustomRoll* previousRoll)
{
    MSystem = &system;
    PreviousRoll = previousRoll;
    AddFill();
}

void CustomRoll::AddFill(int)
{
    // Where the new part's rope comes from: the roll before it, or the line itself.
    std::vector<std::shared_ptr<Material>> lineMaterials;
    const std::vector<std::shared_ptr<Material>>* materials = nullptr;
    int ropeType = 0;
    if (PreviousRoll != nullptr)
    {
        materials = &PreviousRoll->OldestPart().Materials();
        ropeType = PreviousRoll->GetLastRollType();
    }
    else if (keptPart)
    {
        materials = &keptPart->Materials;
        ropeType = keptPart->RopeType;
    }
    else
    {
        // Held in a local of the whole method so that the pointer stays valid until the part is
        // wound.
        lineMaterials = MSystem->GetCurrentMaterials();
        materials = &lineMaterials;
        ropeType = MSystem->CurrentRopeType();
    }

    if (static_cast<int>(Parts.size()) < MaxParts)
    {
        // Six parts close the circle.
        const float angle = static_cast<float>(ActiveIndex) * -60.0f - 230.0f;
        const glm::quat rotation = Transform::EulerToQuaternion({angle, 0.0f, 0.0f});
        Parts.push_back(FactoryRope::Instance->RollPart(*materials, ropeType, *RollPartsParent, rotation));
    }
    else
    {
        // The new part takes the place, and the angle, of the oldest.
        CustomRollPart*& replaced = Parts[static_cast<std::size_t>(ActiveIndex % MaxParts)];
        // Rewinding may destroy the old part and return another, so the result is stored back in
        // the slot. With ActiveIndex 8 that is slot 8 % 6 = 2.
        replaced = &FactoryRope::Instance->RewindRollPart(*replaced, *materials, ropeType);
    }
    ++ActiveIndex;
    if (static_cast<int>(Parts.size()) == MaxParts)
        isFilled = true;
    // Wound all round, the coil hides its own inside: its parts' back faces need no drawing.
    if (isFilled)
    {
        // Repeated at each later addition, since a replacement can be a new object.
        for (CustomRollPart* part : Parts)
            part->MRenderer->IsClosed = true;
    }
}

void CustomRoll::KeepPreviousRollsOldestPart()
{
    if (PreviousRoll == nullptr)
        return;
    keptPart = PartSource{PreviousRoll->GetLastRollMaterials(), PreviousRoll->GetLastRollType()};
    PreviousRoll = nullptr;
}

double CustomRoll::GetPriceValue() const
{
    return GetPriceValue(Utility::PrefUtility::GetIncomeLevel());
}

double CustomRoll::GetPriceValue(int incomeLevel) const
{
    double value = 0.0;
    for (const CustomRollPart* part : Parts)
        value += part->GetMoneyValue(incomeLevel);
    return value;
}

const CustomRollPart& CustomRoll::OldestPart() const
{
    // While filling, ActiveIndex equals the part count, so the remainder is 0, the first part
    // wound. After nine additions it is 9 % 6 = 3, the slot replaced next. Parts must not be
    // empty.
    return *Parts[static_cast<std::size_t>(ActiveIndex) % Parts.size()];
}

int CustomRoll::GetLastRollType() const
{
    return OldestPart().RopeType;
}

std::vector<std::shared_ptr<Material>> CustomRoll::GetLastRollMaterials() const
{
    return OldestPart().GetMaterials();
}

std::vector<int> CustomRoll::GetRollTypes() const
{
    std::vector<int> types;
    for (const CustomRollPart* part : Parts)
        types.push_back(part->RopeType);
    return types;
}
