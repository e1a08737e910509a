/*
 * Gives a part its strand materials and works out what it earns. Initialize fills the renderer's
 * slots, then derives one rope level per slot from them; the money value is summed from those
 * levels on demand and cached for one income level.
 */
#include "production/CustomRollPart.h"

#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/MeshRenderer.h"

void CustomRollPart::Initialize(const std::vector<std::shared_ptr<Material>>& materials, int ropeType)
{
    RopeType = ropeType;
    MaterialMapElement::Apply(MaterialMap, materials, MRenderer->SharedMaterials);
    // A strand of a level beyond the table shows the wrapped-around material and is valued
    // at that material's level.
    const GameConfigManager& config = *GameConfigManager::Instance;
    strandLevels.clear();
    strandLevels.reserve(MRenderer->SharedMaterials.size());
    for (const auto& material : MRenderer->SharedMaterials)
        strandLevels.push_back(config.MaterialToRopeLevel(material.get()));
    // Rewinding changes the strands, so the cached sum is dropped even if the income level stays
    // the same.
    valuedAtIncomeLevel = NotValued;
}

std::vector<std::shared_ptr<Material>> CustomRollPart::GetMaterials() const
{
    return MRenderer->SharedMaterials;
}

const std::vector<std::shared_ptr<Material>>& CustomRollPart::Materials() const
{
    return MRenderer->SharedMaterials;
}

double CustomRollPart::GetMoneyValue() const
{
    return GetMoneyValue(Utility::PrefUtility::GetIncomeLevel());
}

double CustomRollPart::GetMoneyValue(int incomeLevel) const
{
    // Two calls at level 3 sum once; a call at level 4 sums again and replaces the cached value.
    if (incomeLevel != valuedAtIncomeLevel)
    {
        value = Utility::Formulas::SumOfGains(GameConfigManager::Instance->RollPartGainTerms(), strandLevels,
                                              incomeLevel);
        valuedAtIncomeLevel = incomeLevel;
    }
    return value;
}
