#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "production/CustomRoll.h"

// A roll that is no longer wound, kept as a record instead of objects: a bar of thousands of
// waiting rolls costs a few hundred bytes a roll and nothing a frame. It holds what the line
// still asks of such a roll: where it sits, how many parts it has, and the rope level of
// every strand of every part, since a part's worth follows the income level of the moment.
// (Its look is kept by the bar's copies of its renderers; its oldest part, which the next
// roll of its line copies, by that roll.)
class SettledRoll
{
public:
    // The record of `roll` as it is now.
    explicit SettledRoll(const CustomRoll& roll);

    // Its position in the roll rotator, as the roll's object had it.
    glm::vec3 LocalPosition() const { return localPosition; }
    int PartCount() const { return partCount; }
    // The sum of its parts' worth at `incomeLevel`, part by part in order, each part's
    // strands in slot order: the same sum, to the bit, as the roll's own while it was wound.
    double GetPriceValue(int incomeLevel) const;

private:
    glm::vec3 localPosition{0.0f};
    int partCount = 0;
    // Strands of each part, and every part's strand levels one after the other.
    std::array<int, CustomRoll::MaxParts> partStrands{};
    std::vector<int> strandLevels;
};
