/*
 * Fills the name-to-button map through a single try_emplace, which leaves an existing entry
 * untouched and reports the clash.
 */
#include "scene/PressTargets.h"

#include "engine/platform/Log.h"

void PressTargets::Add(const std::string& name, Button& button)
{
    if (!Buttons.try_emplace(name, button).second)
        Log::Error("Two widgets of the screen are named " + Log::Quoted(name) +
                   "; a press of the name reaches the first");
}
