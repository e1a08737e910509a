#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

class Transform;

// How each timed bonus looks wherever it is shown (its button, its countdown, its first
// offer): an icon, a one-word caption and a colour, by bonus slot.
class BonusLook
{
public:
    // None for double money, whose mark is the words "2X".
    const char* Icon;
    const char* Caption;
    Color Tint;

    static const BonusLook& Of(int slot);
    // The bonus's icon (or "2X"), `size` pixels high at `position` under `parent`, in `color`.
    void Mark(Transform& parent, glm::vec2 position, float size, Color color) const;
};
