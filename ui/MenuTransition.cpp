#include "ui/MenuTransition.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace UI
{
void MenuTransition::Activate(int index)
{
    if (index < 0 || index >= static_cast<int>(Panels.size()))
    {
        Log::Error("MenuTransition: there is no panel " + std::to_string(index));
        return;
    }
    GameObject* shown = Panels[static_cast<std::size_t>(index)];
    // The panel to show is not switched off on the way: that would stop the routines of
    // everything on it (a badge's delay, say), which nothing would start again.
    for (GameObject* panel : Panels)
    {
        if (panel != shown)
            panel->SetActive(false);
    }
    shown->SetActive(true);
}
} // namespace UI
