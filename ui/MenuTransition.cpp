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
    for (GameObject* panel : Panels)
        panel->SetActive(false);
    Panels[static_cast<std::size_t>(index)]->SetActive(true);
}
} // namespace UI
