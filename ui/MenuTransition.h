#pragma once

#include <vector>

#include "engine/core/Component.h"

class GameObject;

namespace UI
{
// Switches between top-level panels: one shown, the others hidden.
class MenuTransition : public Component
{
public:
    std::vector<GameObject*> Panels;

    // Hides every other panel and shows panel `index` (0 to the count minus 1).
    virtual void Activate(int index);
};
} // namespace UI
