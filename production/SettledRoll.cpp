/*
 * Flattens a roll's strand levels into one list with a strand count per part, then prices the roll
 * by cutting that list up again.
 */
#include "production/SettledRoll.h"

#include <span>

#include "economy/Formulas.h"
#include "economy/GameConfigManager.h"
#include "engine/core/Transform.h"
#include "production/CustomRollPart.h"

// The roll may have at most CustomRoll::MaxParts parts, the fixed size of partStrands. Parts of 2
// and 3 strands give counts 2, 3 and five levels in a row.
SettledRoll::SettledRoll(const CustomRoll& roll)
    : localPosition(roll.GetTransform().LocalPosition()), partCount(static_cast<int>(roll.Parts.size()))
{
    for (int part = 0; part < partCount; ++part)
    {
        const std::vector<int>& levels = roll.Parts[static_cast<std::size_t>(part)]->StrandLevels();
        partStrands[static_cast<std::size_t>(part)] = static_cast<int>(levels.size());
        strandLevels.insert(strandLevels.end(), levels.begin(), levels.end());
    }
}

double SettledRoll::GetPriceValue(int incomeLevel) const
{
    const Utility::Formulas::GainTerms terms = GameConfigManager::Instance->RollPartGainTerms();
    const std::span<const int> levels(strandLevels);
    double value = 0.0;
    std::size_t first = 0;
    for (int part = 0; part < partCount; ++part)
    {
        const auto strands = static_cast<std::size_t>(partStrands[static_cast<std::size_t>(part)]);
        // Each part is summed on its own before being added, since one running sum over all
        // strands could round differently. With counts 2 and 3, the second part reads three levels
        // from position 2.
        value += Utility::Formulas::SumOfGains(terms, levels.subspan(first, strands), incomeLevel);
        first += strands;
    }
    return value;
}
