#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "production/MaterialMapElement.h"

class Material;
class MeshRenderer;

// One part of a roll: a piece of rope with one material per strand, worth the roll gain of
// every strand it shows.
class CustomRollPart : public Component
{
public:
    MeshRenderer* MRenderer = nullptr;
    std::vector<MaterialMapElement> MaterialMap;
    // The rope type of the rope it was wound from.
    int RopeType = 0;

    // Also winds an existing part again with other strands (its object reused).
    void Initialize(const std::vector<std::shared_ptr<Material>>& materials, int ropeType);
    // The renderer's materials, in slot order.
    std::vector<std::shared_ptr<Material>> GetMaterials() const;
    // The same without a copy.
    const std::vector<std::shared_ptr<Material>>& Materials() const;
    // The rope level of each slot's material, in slot order.
    const std::vector<int>& StrandLevels() const { return strandLevels; }
    // The sum over its slots of the roll gain of the slot material's level, at the current
    // income level. Kept once worked out: a part's strands never change, so only a new
    // income level makes it work the sum out again.
    double GetMoneyValue() const;
    // The same with the income level already read (a sum over many parts reads it once).
    double GetMoneyValue(int incomeLevel) const;

private:
    static constexpr int NotValued = std::numeric_limits<int>::min();

    // The rope level of each slot's material, in slot order.
    std::vector<int> strandLevels;
    mutable double value = 0.0;
    mutable int valuedAtIncomeLevel = NotValued;
};
