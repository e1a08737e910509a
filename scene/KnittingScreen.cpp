/*
 * Lays out the knitting panel and ties each widget to the component that answers for it. The home,
 * undo and sell buttons call the menu component on the panel itself, while each colour button
 * carries its own component that hears the press and the release. Every button is also entered in
 * the caller's press targets under a name. The menu receives plain pointers to the widgets, so
 * these must stay alive as long as it uses them.
 */
#include "scene/KnittingScreen.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "scene/MainScreen.h"
#include "scene/PressTargets.h"
#include "scene/UiBuilder.h"
#include "ui/MenuKnitting.h"
#include "ui/UIKnitItemColor.h"

namespace
{
const Color White(1.0f);
const Color Bar(0.08f, 0.09f, 0.14f, 0.85f);
const Color ButtonBlue(0.2f, 0.45f, 0.85f, 1.0f);
const Color SellGreen(0.24f, 0.7f, 0.32f, 1.0f);
const Color Cover(0.25f, 0.25f, 0.28f, 0.7f);
// Light, so that the darkest rope (the special one) shows on it.
const Color Swatch(0.93f, 0.93f, 0.95f, 1.0f);

// Nothing here limits the rows: a thirteenth button would start a third one at y 812 + 58 * 2 =
// 928.
constexpr int ColoursPerRow = 6;

// Turns a screen position into an offset from the screen centre, for direct children of
// full-screen nodes. Children of a button or bar take offsets from that widget's own centre
// instead.
glm::vec2 At(float x, float y)
{
    return {x - Canvas::ReferenceSize.x / 2.0f, y - Canvas::ReferenceSize.y / 2.0f};
}

std::shared_ptr<const Sprite> Icon(const char* name, Color color)
{
    return std::make_shared<Sprite>(name, color);
}
} // namespace

GameObject& KnittingScreen::Build(Transform& canvas, const UiBuilder& ui, int colours, PressTargets& targets)
{
    GameObject& panel = UiBuilder::Node(canvas, "KnittingPanel", {0.0f, 0.0f});
    Transform& node = panel.GetTransform();
    auto& menu = panel.AddComponent<UI::MenuKnitting>();
    // Returns the button it was given, so that creation and registration nest in one expression.
    auto bind = [&targets](const std::string& name, Button& button) -> Button& {
        targets.Add(name, button);
        return button;
    };
    // The handler name serves both as object name and as press target. `press` is copied into the
    // lambda because this parameter is gone by the time of a press.
    auto iconButton = [&](const char* handler, glm::vec2 position, const char* icon, void (UI::MenuKnitting::*press)()) {
        Button& button = bind(handler, ui.PressButton(node, handler, position, {64.0f, 64.0f}, White,
                                                      [&menu, press] { (menu.*press)(); },
                                                      Icon("RoundedSquare", ButtonBlue)));
        UiBuilder::Panel(button.GetTransform(), "ImgIcon", {0.0f, 0.0f}, {40.0f, 40.0f}, White, Icon(icon, White))
            .RaycastTarget = false;
    };
    iconButton("OnClick_Home", At(44.0f, 120.0f), "Home", &UI::MenuKnitting::OnClick_Home);
    iconButton("OnClick_Undo", At(496.0f, 120.0f), "Undo", &UI::MenuKnitting::OnClick_Undo);
    Image& title = UiBuilder::Panel(node, "ObjTitle", At(270.0f, 120.0f), {260.0f, 48.0f}, Bar);
    title.RaycastTarget = false;
    UiBuilder::Label(title.GetTransform(), "TxtTitle", {0.0f, 0.0f}, {250.0f, 44.0f}, "KNIT A SCARF", 28.0f);

    menu.TxtSellPrice = &UiBuilder::Label(node, "TxtSellPrice", At(270.0f, 668.0f), {240.0f, 44.0f}, "$0", 34.0f,
                                          Color(1.0f, 0.9f, 0.5f, 1.0f));
    Button& sell = bind("OnClick_KnitSell", ui.PressButton(node, "BtnSell", At(270.0f, 730.0f), {240.0f, 72.0f}, SellGreen,
                                                           [&menu] { menu.OnClick_Sell(); }));
    UiBuilder::Label(sell.GetTransform(), "TxtSell", {0.0f, 0.0f}, {230.0f, 64.0f}, "SELL", 40.0f);
    // Made after the label, so it greys the word as well as the button.
    Image& cover = UiBuilder::Panel(sell.GetTransform(), "BtnSellDeactive", {0.0f, 0.0f}, {240.0f, 72.0f}, Cover);
    cover.RaycastTarget = false;
    menu.BtnSell = &sell;
    menu.BtnSellDeactive = &cover.GetGameObject();

    // Hold to knit: a press starts, the release (wherever the pointer goes up) stops.
    Transform& colourRows = UiBuilder::Node(node, "ColorsParent", {0.0f, 0.0f}).GetTransform();
    menu.ColorsParent = &colourRows;
    for (int level = 0; level < colours; ++level)
    {
        // Level 7, for example, has column 7 % 6 = 1 and row 7 / 6 = 1, so it lands at (138, 870).
        const glm::vec2 at = At(50.0f + 88.0f * static_cast<float>(level % ColoursPerRow),
                                812.0f + 58.0f * static_cast<float>(level / ColoursPerRow));
        // No press handler is passed, since a hold needs both ends; the two listeners are added
        // below.
        Button& swatch = bind("color:" + std::to_string(level),
                              ui.PressButton(colourRows, "UIKnitItemColor" + std::to_string(level), at, {80.0f, 52.0f},
                                             White, nullptr, Icon("RoundedSquare", Swatch)));
        auto& colour = swatch.GetGameObject().AddComponent<UIKnitItemColor>();
        colour.imgSource = &UiBuilder::Panel(swatch.GetTransform(), "imgSource", {-10.0f, 0.0f}, {42.0f, 42.0f}, White);
        colour.imgSource->RaycastTarget = false;
        // Levels count from 0 in code and from 1 on screen.
        UiBuilder::Label(swatch.GetTransform(), "TxtLevel", {23.0f, 11.0f}, {32.0f, 26.0f}, std::to_string(level + 1), 22.0f,
                         Color(0.2f, 0.22f, 0.3f, 1.0f));
        swatch.onPress.AddListener([&colour] { colour.OnTouchDown(); });
        swatch.onRelease.AddListener([&colour] { colour.OnTouchUp(); });
    }
    return panel;
}
