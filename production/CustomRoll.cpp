#include "production/CustomRoll.h"

#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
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
    std::vector<std::shared_ptr<Material>> materials;
    int ropeType = 0;
    if (PreviousRoll == nullptr)
    {
        materials = MSystem->GetCurrentMaterials();
        ropeType = MSystem->CurrentRopeType();
    }
    else
    {
        materials = PreviousRoll->GetLastRollMaterials();
        ropeType = PreviousRoll->GetLastRollType();
    }
    // Six parts close the circle; a replacing part lands at the angle of the one it replaces.
    const float angle = static_cast<float>(ActiveIndex) * -60.0f - 230.0f;
    const glm::quat rotation = Transform::EulerToQuaternion({angle, 0.0f, 0.0f});
    CustomRollPart* part = FactoryRope::Instance->RollPart(materials, ropeType, *RollPartsParent, rotation);

    if (static_cast<int>(Parts.size()) < MaxParts)
    {
        Parts.push_back(part);
    }
    else
    {
        CustomRollPart*& replaced = Parts[static_cast<std::size_t>(ActiveIndex % MaxParts)];
        GetScene().DestroyImmediate(replaced->GetGameObject());
        replaced = part;
    }
    ++ActiveIndex;
    if (static_cast<int>(Parts.size()) == MaxParts)
        isFilled = true;
}

float CustomRoll::GetPriceValue() const
{
    return GetPriceValue(Utility::PrefUtility::GetIncomeLevel());
}

float CustomRoll::GetPriceValue(int incomeLevel) const
{
    float value = 0.0f;
    for (const CustomRollPart* part : Parts)
        value += part->GetMoneyValue(incomeLevel);
    return value;
}

const CustomRollPart& CustomRoll::OldestPart() const
{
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
