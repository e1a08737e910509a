#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

class CustomRollPart;
class Material;
class RopeSystemController;
class Transform;

// One roll on the output reel: up to six parts around it. Once full it goes on taking parts,
// each replacing its oldest, while it is among the rolls still being wound.
class CustomRoll : public Component
{
public:
    static constexpr int MaxParts = 6;

    RopeSystemController* MSystem = nullptr;
    std::vector<CustomRollPart*> Parts;
    // The roll before it in its line, whose oldest part it copies; none for the first roll
    // of a line, which takes its rope from the line itself, and none once that roll is no
    // longer wound (it is kept as a record then, and this roll copies the oldest part it
    // had: see KeepPreviousRollsOldestPart).
    CustomRoll* PreviousRoll = nullptr;
    // Set in the template.
    Transform* RollPartsParent = nullptr;
    // Parts ever added.
    int ActiveIndex = 0;

    bool IsFilled() const { return isFilled; }
    float FillPropotion() const { return static_cast<float>(Parts.size()) / MaxParts; }

    // Winds the first part at once.
    void Initialize(RopeSystemController& system, CustomRoll* previousRoll);
    // Adds one part; the argument is not used.
    void AddFill(int type = 0);
    double GetPriceValue() const;
    // The same with the income level already read.
    double GetPriceValue(int incomeLevel) const;
    // The rope type and materials of its oldest part: the next to be replaced once full.
    int GetLastRollType() const;
    std::vector<std::shared_ptr<Material>> GetLastRollMaterials() const;
    std::vector<int> GetRollTypes() const;
    // The previous roll is about to stop being an object: from now on this roll copies the
    // oldest part it has now, which would never have changed again.
    void KeepPreviousRollsOldestPart();

private:
    const CustomRollPart& OldestPart() const;

    // What a part is wound from.
    struct PartSource
    {
        std::vector<std::shared_ptr<Material>> Materials;
        int RopeType = 0;
    };

    bool isFilled = false;
    // The previous roll's oldest part, kept once that roll is no longer an object.
    std::optional<PartSource> keptPart;
};
