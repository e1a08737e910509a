/*
 * Makes the game's popups as templates: each method returns a `Template` holding a name and a
 * function that fills a given root object with the popup's widgets. The root gets the dark
 * backdrop and the popup's component, and the window and its buttons hang below it. Presses go
 * from the buttons' handlers to that component, which also receives pointers to the texts, images
 * and objects it has to reach later. So the component is added before the buttons that refer to
 * it. Positions are centres measured from the parent's centre, with y growing downwards.
 */
#include "scene/PopupTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "economy/PrefUtility.h"
#include "economy/TextUtility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "scene/BonusLook.h"
#include "ui/BonusFirstOfferPopUp.h"
#include "ui/RateUs.h"
#include "ui/UIExtraRopeOfferAfterMerge.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIPrestigePopup.h"

namespace
{
const Color Backdrop(0.0f, 0.0f, 0.0f, 0.55f);
const Color Window(0.16f, 0.18f, 0.26f, 1.0f);
const Color Claim(0.26f, 0.72f, 0.33f, 1.0f);
const Color Close(0.55f, 0.2f, 0.2f, 1.0f);
// The button that doubles a reward for a video.
const Color Double(0.93f, 0.55f, 0.12f, 1.0f);

// Only chooses the title's layout in `Frame`. The caller still has to add the button itself with
// `CloseButton`, under whichever parent suits it.
enum class eClose
{
    NONE,
    BUTTON,
};

// The backdrop (the popup's own object, full screen) and its window. With a close button
// (top right, at x 164 to 216), the title keeps clear of it: left of it and a little smaller.
Transform& Frame(GameObject& root, const char* title, eClose close)
{
    auto& backdrop = root.AddComponent<Image>();
    backdrop.Size = Canvas::ReferenceSize;
    backdrop.Tint = Backdrop;
    Transform& window = UiBuilder::Panel(root.GetTransform(), "Window", {0.0f, 0.0f}, {440.0f, 340.0f}, Window)
                            .GetGameObject()
                            .GetTransform();
    // With a close button the title spans x -180 to 136, which leaves 28 pixels before the
    // button's left edge at 164. Without one it spans -200 to 200 in a window that reaches from
    // -220 to 220.
    if (close == eClose::BUTTON)
        UiBuilder::Label(window, "TxtTitle", {-22.0f, -130.0f}, {316.0f, 50.0f}, title, 30.0f);
    else
        UiBuilder::Label(window, "TxtTitle", {0.0f, -130.0f}, {400.0f, 50.0f}, title, 36.0f);
    return window;
}

// A button of the popup's window, its label across it, at `position` (centre), `width` wide.
Button& PopupButton(const UiBuilder& ui, Transform& parent, const char* name, glm::vec2 position, float width,
                    const char* label, Color tint, std::function<void()> handler)
{
    Button& button = ui.PressButton(parent, name, position, {width, 70.0f}, tint, std::move(handler));
    // The label is 20 pixels narrower than the button, so 10 stay free at each end.
    UiBuilder::Label(button.GetTransform(), "TxtLabel", {0.0f, 0.0f}, {width - 20.0f, 60.0f}, label, 30.0f);
    return button;
}

Button& WideButton(const UiBuilder& ui, Transform& parent, const char* name, float y, const char* label,
                   std::function<void()> handler)
{
    return PopupButton(ui, parent, name, {0.0f, y}, 260.0f, label, Claim, std::move(handler));
}

// The video badge at the left end of a claim button `width` pixels wide.
void AdBadge(Button& claim, float width = 260.0f)
{
    // `width` must be the button's real width, since the badge is placed from its left edge: at
    // 260 the centre is 30 - 130 = -100, at 190 it is 30 - 95 = -65. Either way the badge starts
    // 13 pixels inside the button.
    UiBuilder::Panel(claim.GetTransform(), "ObjAds", {30.0f - width * 0.5f, 0.0f}, {34.0f, 34.0f}, Color(1.0f),
                     std::make_shared<Sprite>("AdBadge", Color(1.0f, 0.85f, 0.1f, 1.0f)))
        .RaycastTarget = false;
}

Button& CloseButton(const UiBuilder& ui, Transform& parent, std::function<void()> handler)
{
    // The place fits the 440 x 340 window of `Frame`: 190 + 26 = 216 and -140 - 26 = -166 stay 4
    // pixels inside its right and top edges. A window of another size needs its own position.
    Button& button = ui.PressButton(parent, "BtnClose", {190.0f, -140.0f}, {52.0f, 52.0f}, Close, std::move(handler));
    UiBuilder::Label(button.GetTransform(), "TxtClose", {0.0f, 0.0f}, {50.0f, 50.0f}, "X", 30.0f);
    return button;
}
} // namespace

Template PopupTemplates::BonusFirstOffer(const char* name, int slot, const char* title, const char* offer) const
{
    // `ui` is copied into the function, so building a popup doesn't depend on this object still
    // being there. `title` and `offer` are captured as bare pointers, so their characters must
    // outlive the template, as string literals do.
    return Template(name, [ui = ui, slot, title, offer](GameObject& root) {
        Transform& window = Frame(root, title, eClose::BUTTON);
        auto& popup = root.AddComponent<BonusFirstOfferPopUp>();
        const BonusLook& look = BonusLook::Of(slot);
        look.Mark(window, {0.0f, -62.0f}, 64.0f, look.Tint);
        UiBuilder::Label(window, "TxtOffer", {0.0f, 8.0f}, {400.0f, 50.0f}, offer, 26.0f);
        // The handler keeps a reference to the component on the root. It holds because the button
        // lives below that same root.
        Button& claim = WideButton(ui, window, "BtnClaim", 95.0f, "WATCH AD", [&popup] { popup.OnClick_Claim(); });
        AdBadge(claim);
        popup.ObjExitBtn = &CloseButton(ui, window, [&popup] { popup.OnClick_Close(); }).GetGameObject();
    });
}

Template PopupTemplates::ExtraRopeOffer() const
{
    return Template("PopupExtraRope", [ui = ui](GameObject& root) {
        Transform& window = Frame(root, "EXTRA ROPE!", eClose::BUTTON);
        auto& popup = root.AddComponent<UIExtraRopeOfferAfterMerge>();
        // The picture has no sprite yet and the offer's text is empty, because neither is known
        // when the template is made. The popup gets pointers to both.
        popup.ImgFrontImage = &UiBuilder::Panel(window, "ImgFrontImage", {0.0f, -50.0f}, {90.0f, 90.0f}, Color(1.0f));
        popup.TxtOffer = &UiBuilder::Label(window, "TxtOffer", {0.0f, 22.0f}, {400.0f, 40.0f}, "", 28.0f);
        Button& claim = WideButton(ui, window, "BtnClaim", 95.0f, "WATCH AD", [&popup] { popup.OnClick_Claim(); });
        AdBadge(claim);
        popup.ObjExitBtn = &CloseButton(ui, window, [&popup] { popup.OnClick_Close(); }).GetGameObject();
    });
}

Template PopupTemplates::RateUsPrompt() const
{
    return Template("PopupRateUs", [ui = ui](GameObject& root) {
        Transform& window = Frame(root, "ENJOYING ROPELINE?", eClose::BUTTON);
        auto& prompt = root.AddComponent<RateUs>();
        // The question and both buttons hang under this node, which starts inactive, so only the
        // backdrop, the window and the title show until it is switched on through
        // `ObjAndroidPopup`. It sits at the window's centre, so `CloseButton`'s position still
        // means the window's top right corner.
        GameObject& content = UiBuilder::Node(window, "ObjAndroidPopup", {0.0f, 0.0f});
        content.SetActive(false);
        prompt.ObjAndroidPopup = &content;
        UiBuilder::Label(content.GetTransform(), "TxtAsk", {0.0f, -40.0f}, {400.0f, 80.0f}, "Rate us on the store", 28.0f);
        WideButton(ui, content.GetTransform(), "BtnRate", 70.0f, "RATE", [&prompt] { prompt.OnClick_Rate(); });
        CloseButton(ui, content.GetTransform(), [&prompt] { prompt.OnClick_Close(); });
    });
}

Template PopupTemplates::OfflineEarnings() const
{
    return Template("PopupOfflineEarnings", [ui = ui](GameObject& root) {
        // There is no close button here: the popup offers just the two buttons below, collecting
        // or claiming double.
        Transform& window = Frame(root, "WELCOME BACK!", eClose::NONE);
        auto& popup = root.AddComponent<UIOfflineEarnings>();
        popup.TxtAway = &UiBuilder::Label(window, "TxtAway", {0.0f, -78.0f}, {400.0f, 36.0f}, "", 24.0f,
                                          Color(0.78f, 0.82f, 0.9f, 1.0f));
        UiBuilder::Label(window, "TxtEarned", {0.0f, -38.0f}, {400.0f, 34.0f}, "THE LINE EARNED", 24.0f);
        popup.TxtAmount = &UiBuilder::Label(window, "TxtAmount", {0.0f, 14.0f}, {400.0f, 64.0f}, "", 56.0f,
                                            Color(1.0f, 0.85f, 0.1f, 1.0f));
        // Two buttons of 190 centred at -105 and 105 cover -200 to -10 and 10 to 200, leaving 20
        // pixels between them and at each side of the 440 window. Changing the width means moving
        // the centres too.
        constexpr float width = 190.0f;
        PopupButton(ui, window, "BtnCollect", {-105.0f, 105.0f}, width, "COLLECT", Claim,
                    [&popup] { popup.OnClick_Collect(); });
        Button& claim = PopupButton(ui, window, "BtnClaim", {105.0f, 105.0f}, width, "x2", Double,
                                    [&popup] { popup.OnClick_Claim(); });
        AdBadge(claim, width);
    });
}

Template PopupTemplates::PrestigeConfirmation() const
{
    // Builds its own backdrop and window instead of calling `Frame`, whose size is fixed: this
    // list needs 460 x 600. The title and the close button are therefore placed here as well, the
    // button covering x 174 to 226 inside the edge at 230.
    return Template("PopupPrestige", [ui = ui](GameObject& root) {
        auto& backdrop = root.AddComponent<Image>();
        backdrop.Size = Canvas::ReferenceSize;
        backdrop.Tint = Backdrop;
        Transform& window =
            UiBuilder::Panel(root.GetTransform(), "Window", {0.0f, 0.0f}, {460.0f, 600.0f}, Window).GetGameObject().GetTransform();
        auto& popup = root.AddComponent<UIPrestigePopup>();
        UiBuilder::Label(window, "TxtTitle", {-22.0f, -260.0f}, {316.0f, 50.0f}, "RE-SPOOL?", 34.0f);
        Button& close =
            ui.PressButton(window, "BtnClose", {200.0f, -265.0f}, {52.0f, 52.0f}, Close, [&popup] { popup.OnClick_Close(); });
        UiBuilder::Label(close.GetTransform(), "TxtClose", {0.0f, 0.0f}, {50.0f, 50.0f}, "X", 30.0f);
        UiBuilder::Panel(window, "ImgSpool", {0.0f, -195.0f}, {64.0f, 64.0f}, Color(1.0f),
                         std::make_shared<Sprite>("GoldenSpool", Color(1.0f, 0.8f, 0.25f, 1.0f)))
            .RaycastTarget = false;
        const Color gold(1.0f, 0.85f, 0.1f, 1.0f);
        const Color heading(0.78f, 0.82f, 0.9f, 1.0f);
        // These two lines start empty and are reached through the popup, as the figures belong to
        // the moment it is shown.
        popup.TxtGives = &UiBuilder::Label(window, "TxtGives", {0.0f, -132.0f}, {420.0f, 50.0f}, "", 36.0f, gold);
        popup.TxtBonus = &UiBuilder::Label(window, "TxtBonus", {0.0f, -88.0f}, {420.0f, 36.0f}, "", 24.0f);
        UiBuilder::Label(window, "TxtKeep", {0.0f, -40.0f}, {420.0f, 32.0f}, "YOU KEEP", 24.0f, heading);
        UiBuilder::Label(window, "TxtKept1", {0.0f, -8.0f}, {420.0f, 30.0f}, "GOLDEN SPOOLS, THE SETTINGS,", 21.0f);
        UiBuilder::Label(window, "TxtKept2", {0.0f, 20.0f}, {420.0f, 30.0f}, "THE TUTORIAL DONE, THE RATING", 21.0f);
        UiBuilder::Label(window, "TxtGo", {0.0f, 62.0f}, {420.0f, 32.0f}, "YOU START AGAIN", 24.0f, heading);
        // The amount is read from the same constant that defines the default money, so the text
        // follows when that changes.
        const std::string money =
            Utility::TextUtility::Dollars(Utility::PrefUtility::DefaultMoney, "0") + ", EVERY MAP'S RING,";
        UiBuilder::Label(window, "TxtGone1", {0.0f, 94.0f}, {420.0f, 30.0f}, "MONEY BACK TO " + money, 21.0f);
        UiBuilder::Label(window, "TxtGone2", {0.0f, 122.0f}, {420.0f, 30.0f}, "LEVELS AND FREE-UPGRADE WAITS,", 21.0f);
        // The rows from `TxtGone1` to `TxtGone3` read as one running list, 28 pixels apart. This
        // one is the variable part in the middle, so its text has to fit between the fixed rows
        // around it.
        popup.TxtLocked = &UiBuilder::Label(window, "TxtLocked", {0.0f, 150.0f}, {420.0f, 30.0f}, "", 21.0f);
        UiBuilder::Label(window, "TxtGone3", {0.0f, 178.0f}, {420.0f, 30.0f}, "ROLLS, BONUSES, THE KNITTING", 21.0f);
        WideButton(ui, window, "BtnPrestigeConfirm", 250.0f, "RE-SPOOL", [&popup] { popup.OnClick_PrestigeConfirm(); });
    });
}
