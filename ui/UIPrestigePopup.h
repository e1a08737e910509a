#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;

// The confirmation of a reset for golden spools, opened by the map panel's RE-SPOOL row: the
// spools the reset gives and the factor on every gain they bring, what the player keeps and
// what starts again. Confirming makes the reset (the scene reloads, taking the popup with
// it); closing changes nothing.
class UIPrestigePopup : public Component
{
public:
    Text* TxtGives = nullptr;
    Text* TxtBonus = nullptr;
    Text* TxtLocked = nullptr;

    // "+3 GOLDEN SPOOLS": what a reset gives, as the popup and the map panel show it.
    static std::string SpoolsText(int spools);

    // The texts from the spools held and the money earned in this run.
    void Initialize();
    void OnClick_PrestigeConfirm();
    void OnClick_Close() { SelfDestroy(); }
    void SelfDestroy();
};
