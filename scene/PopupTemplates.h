#pragma once

#include "engine/core/Template.h"
#include "scene/UiBuilder.h"

// The popup templates: a dimmed backdrop that keeps presses from the screen behind, and a
// window with the offer and its buttons ("BtnClaim", "BtnClose", "BtnRate", "BtnCollect",
// "BtnPrestigeConfirm").
class PopupTemplates
{
public:
    explicit PopupTemplates(UiBuilder ui) : ui(std::move(ui)) {}

    // The first offer of the bonus of `slot`, shown with its look.
    Template BonusFirstOffer(const char* name, int slot, const char* title, const char* offer) const;
    Template ExtraRopeOffer() const;
    Template RateUsPrompt() const;
    Template OfflineEarnings() const;
    // The reset for golden spools: what it gives, what is kept and what goes; "BtnPrestigeConfirm"
    // and "BtnClose".
    Template PrestigeConfirmation() const;

private:
    UiBuilder ui;
};
