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
};
