#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The main screen's pressable widgets by the names scripts use for them: "add", "merge",
// "income" for the upgrade buttons, otherwise the handler each one is bound to
// ("OnClick_Sell", ...). Popup buttons are found on the open popups themselves.
struct PressTargets
{
    std::map<std::string, Ref<Button>, std::less<>> Buttons;

    // Gives `button` the name `name`. A name is one widget's: a second one of the same name
    // costs one error line naming it, and the first keeps the name.
    void Add(const std::string& name, Button& button);
};
