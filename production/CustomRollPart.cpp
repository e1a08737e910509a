#include "production/CustomRollPart.h"

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/MeshRenderer.h"

void CustomRollPart::Initialize(const std::vector<std::shared_ptr<Material>>& materials, int ropeType)
{
    RopeType = ropeType;
    MRenderer->SharedMaterials = MaterialMapElement::Apply(MaterialMap, materials);
}

std::vector<std::shared_ptr<Material>> CustomRollPart::GetMaterials() const
{
    return MRenderer->SharedMaterials;
}

float CustomRollPart::GetMoneyValue() const
{
    const GameConfigManager& config = *GameConfigManager::Instance;
    float value = 0.0f;
    for (const auto& material : MRenderer->SharedMaterials)
    {
        value += config.GetRollSingleRopeGain(config.MaterialToRopeLevel(material.get()),
                                              Utility::PrefUtility::GetIncomeLevel());
    }
    return value;
}
