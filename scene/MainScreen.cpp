/*
 * Creates the main canvas and its widgets in one pass, then hands back what the rest of the scene
 * needs: the canvas, the press targets, the money display and the line's labels. A short-lived
 * builder carries the canvas, the menu and the growing result from step to step. The order of the
 * steps matters twice: a later sibling lies over an earlier one, and the coin flow looks up a
 * widget the header step made. A press runs from a button through a small lambda to a menu
 * component, and the menus hold pointers to the widgets they change. Several of their lists are
 * matched by index, so the loops fill them in slot, map or upgrade order.
 */
#include "scene/MainScreen.h"

#include <functional>
#include <string>

#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "objectflow/ObjectFlow.h"
#include "scene/BonusLook.h"
#include "scene/KnittingScreen.h"
#include "scene/UiBuilder.h"
#include "ui/MainSceneMenuTransition.h"
#include "ui/MenuGame.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuMaps.h"
#include "ui/MenuSettings.h"
#include "ui/UIBonusStateItem.h"
#include "ui/UIMyRopeElement.h"
#include "ui/UIUpgradeItem.h"
#include "upgrades/BonusManager.h"

namespace
{
using UI::MenuGame;

// Fully transparent, for the play area, which has to take touches without showing.
const Color Clear(0.0f, 0.0f, 0.0f, 0.0f);
const Color Bar(0.08f, 0.09f, 0.14f, 0.85f);
const Color ButtonBlue(0.2f, 0.45f, 0.85f, 1.0f);
const Color SellGreen(0.24f, 0.7f, 0.32f, 1.0f);
// Partly see-through, so a disabled button can still be read under it. It is also the face of a
// switch that is off.
const Color Cover(0.25f, 0.25f, 0.28f, 0.7f);
const Color PanelColor(0.14f, 0.16f, 0.24f, 1.0f);
// Behind an open panel: drawing only, the taps go through to what lies under it.
const Color Dim(0.0f, 0.0f, 0.0f, 0.45f);
const Color White(1.0f);
const Color CloseRed(0.55f, 0.2f, 0.2f, 1.0f);

// Takes the button as Bind returns it, so a close button is made, registered and labelled in one
// statement.
void CloseLabel(Button& button)
{
    UiBuilder::Label(button.GetTransform(), "TxtClose", {0.0f, 0.0f}, {50.0f, 50.0f}, "X", 30.0f);
}

std::shared_ptr<const Sprite> Icon(const char* name, Color color)
{
    return std::make_shared<Sprite>(name, color);
}

// Holds what the steps share during one build and is gone once that build returns. No handler may
// therefore capture `this`: the lambdas copy the `menu` pointer (`menu = menu`) or refer to a
// component that lives on a scene object.
class ScreenBuilder
{
public:
    ScreenBuilder(Scene& scene, std::shared_ptr<const AudioClip> click, int colours)
        : scene(scene), ui(std::move(click)), colours(colours)
    {
    }

    // Meant to run once per builder, since it makes a new canvas and moves the collected result
    // out at the end.
    MainScreen::Built Build(Transform& audioSources)
    {
        GameObject& canvasObject = scene.CreateGameObject("MainCanvas");
        // With the canvas object at the screen centre, a child at offset (0, 0) is centred, and a
        // child at At(x, y) ends up at x, y: the half size taken off in At is added back here.
        canvasObject.GetTransform().SetPosition({Canvas::ReferenceSize.x / 2.0f, Canvas::ReferenceSize.y / 2.0f, 0.0f});
        canvasObject.AddComponent<Canvas>();
        canvas = &canvasObject.GetTransform();
        built.Canvas = canvas;

        // Must be set before the steps below, because their lambdas copy this pointer when they
        // are made; one made earlier would keep a null.
        menu = &canvasObject.AddComponent<MenuGame>();
        auto& transition = canvasObject.AddComponent<UI::MainSceneMenuTransition>();
        transition.MainCanvas = canvas;

        // The two top-level panels, then what shows over both: the header, the settings
        // panel and the sale's coins (popups come later still, over everything).
        Transform& gamePanel = UiBuilder::Node(*canvas, "GamePanel", {0.0f, 0.0f}).GetTransform();
        // The game panel is entry 0 of Panels and the knitting panel, added further down, entry 1.
        transition.Panels.push_back(&gamePanel.GetGameObject());
        BuildPlayArea(gamePanel);
        BuildLineLabels(gamePanel);
        BuildSideButtons(gamePanel);
        BuildBonuses(gamePanel);
        BuildSell(gamePanel);
        BuildUpgrades(gamePanel);
        BuildMyRopes(gamePanel);
        BuildMaps(gamePanel);
        // The knitting screen registers into the same table of names as this one. Its sell button
        // goes in as "OnClick_KnitSell", apart from "OnClick_Sell" here.
        transition.Panels.push_back(&KnittingScreen::Build(*canvas, ui, colours, built.Targets));
        transition.ObjGlobals = &BuildHeader(*canvas);
        BuildSettings(*canvas, audioSources);
        // Stays after the header, whose coin it looks up by name.
        BuildCoinFlow();
        // `built` is a member, not a local, so without the move it would be copied.
        return std::move(built);
    }

private:
    // Canvas positions below are screen pixels; the canvas object sits at the screen centre.
    static glm::vec2 At(float x, float y) { return {x - Canvas::ReferenceSize.x / 2.0f, y - Canvas::ReferenceSize.y / 2.0f}; }

    // The registered name is independent of the object's own: "OnClick_Sell" stands for the object
    // "ObjSellButton". The same button comes back, so the call can wrap its creation.
    Button& Bind(const std::string& name, Button& button)
    {
        built.Targets.Add(name, button);
        return button;
    }

    // The first child of the game panel, so buttons built later lie over it and it receives the
    // touches that miss them. It listens to down and up separately, so the menu learns when a
    // touch begins, and where, and when it ends.
    void BuildPlayArea(Transform& panel)
    {
        Image& area = UiBuilder::Panel(panel, "PlayArea", {0.0f, 0.0f}, Canvas::ReferenceSize, Clear);
        auto& trigger = area.GetGameObject().AddComponent<PointerTrigger>();
        trigger.onPointerDown.AddListener([menu = menu](glm::vec2 position) { menu->OnDown_Touch(position); });
        trigger.onPointerUp.AddListener([menu = menu](glm::vec2) { menu->OnUp_Touch(); });
    }

    // Goes on the canvas itself, not into the game panel, so that it does not disappear with
    // either panel. Its children are placed from the bar's centre: the coin at x -120 appears at
    // screen x 270 - 120 = 150.
    GameObject& BuildHeader(Transform& panel)
    {
        Image& header = UiBuilder::Panel(panel, "ObjGlobals", At(270.0f, 40.0f), {Canvas::ReferenceSize.x, 80.0f}, Bar);
        header.RaycastTarget = false;
        Transform& node = header.GetTransform();
        auto& globals = header.GetGameObject().AddComponent<UI::MenuGlobals>();
        // Handed out in the result because the coin manager, which takes it as its observer, is
        // created only after the screen.
        built.MoneyDisplay = &globals;
        UiBuilder::Panel(node, "ImgCoin", {-120.0f, 0.0f}, {44.0f, 44.0f}, White, Icon("Coin", Color(1, 0.84f, 0.2f, 1)))
            .RaycastTarget = false;
        globals.txtGold = &UiBuilder::Label(node, "txtGold", {20.0f, 0.0f}, {220.0f, 60.0f}, "$0", 44.0f);
        // The golden spools held, at the left, from the first reset on.
        GameObject& spools = UiBuilder::Node(node, "ObjSpools", {-218.0f, 0.0f});
        UiBuilder::Panel(spools.GetTransform(), "ImgSpool", {-26.0f, 0.0f}, {36.0f, 36.0f}, White,
                         Icon("GoldenSpool", Color(1.0f, 0.8f, 0.25f, 1.0f)))
            .RaycastTarget = false;
        globals.TxtSpools = &UiBuilder::Label(spools.GetTransform(), "TxtSpools", {20.0f, 0.0f}, {56.0f, 40.0f}, "0", 30.0f,
                                              Color(1.0f, 0.85f, 0.3f, 1.0f));
        globals.ObjSpools = &spools;
        // The icon and the number are both children of this node, so switching the one object
        // shows or hides the pair.
        spools.SetActive(false);
        Button& settings = Bind("OnClick_Settings", ui.PressButton(node, "BtnSettings", {230.0f, 0.0f}, {60.0f, 60.0f},
                                                                   White, [menu = menu] { menu->OnClick_Settings(); },
                                                                   Icon("Gear", Color(0.85f, 0.87f, 0.92f, 1))));
        (void)settings;
        return header.GetGameObject();
    }

    // These widgets belong to the screen but serve the production line: their pointers leave in
    // LineLabels, and the scene gives the same set to the rope system of every map.
    void BuildLineLabels(Transform& panel)
    {
        Image& perSec = UiBuilder::Panel(panel, "ObjPerSec", At(270.0f, 112.0f), {220.0f, 48.0f}, Bar);
        perSec.RaycastTarget = false;
        // The plate is passed on apart from its text, so the two can be hidden together by
        // switching the plate's object.
        built.LineLabels.ObjPerSec = &perSec.GetGameObject();
        built.LineLabels.TxtPerSec = &UiBuilder::Label(perSec.GetTransform(), "TxtPerSec", {0.0f, 0.0f}, {210.0f, 44.0f}, "", 30.0f);
        built.LineLabels.TxtCurrentMoney =
            &UiBuilder::Label(panel, "TxtCurrentMoney", At(270.0f, 160.0f), {220.0f, 44.0f}, "$0", 32.0f,
                              Color(1.0f, 0.9f, 0.5f, 1.0f));
    }

    // A rounded blue button with a white icon on it.
    Button& IconButton(Transform& panel, const std::string& name, glm::vec2 position, const char* icon,
                       std::function<void()> handler)
    {
        // Not registered here: each caller wraps the result in Bind with the name it wants.
        Button& button = ui.PressButton(panel, name, position, {64.0f, 64.0f}, White, std::move(handler),
                                        Icon("RoundedSquare", ButtonBlue));
        // The 40-pixel icon leaves 12 pixels of blue on each side of the 64-pixel button. It takes
        // no taps, so they reach the button.
        UiBuilder::Panel(button.GetTransform(), "ImgIcon", {0.0f, 0.0f}, {40.0f, 40.0f}, White, Icon(icon, White))
            .RaycastTarget = false;
        return button;
    }

    // The left column stands at x 44 and the right one at x 496. Rows are 76 apart, which leaves
    // 12 pixels between buttons 64 high. The menu keeps the objects of the first two buttons,
    // while the knitting button is only registered.
    void BuildSideButtons(Transform& panel)
    {
        menu->MyRopesButton =
            &Bind("OnClick_MyRopes", IconButton(panel, "MyRopesButton", At(44.0f, 120.0f), "MyRopes",
                                                [menu = menu] { menu->OnClick_MyRopes(); }))
                 .GetGameObject();
        menu->BtnNewMap = &Bind("BtnNewMap", IconButton(panel, "BtnNewMap", At(44.0f, 196.0f), "NewMap",
                                                        [menu = menu] { menu->OnClick_NewMap(); }))
                               .GetGameObject();
        Bind("OnClick_Knitting", IconButton(panel, "BtnKnitting", At(496.0f, 120.0f), "Knitting",
                                            [menu = menu] { menu->OnClick_Knitting(); }));
        // A sign, not a button: it has no handler and lets taps through.
        Image& autoClick = UiBuilder::Panel(panel, "ObjBonusAutoClick", At(496.0f, 196.0f), {64.0f, 64.0f}, White,
                                            Icon("BonusAutoClick", Color(1.0f, 0.6f, 0.2f, 1.0f)));
        autoClick.RaycastTarget = false;
        menu->ObjBonusAutoClick = &autoClick.GetGameObject();

        Text& hint = UiBuilder::Label(panel, "ObjTapToSpeedUp", At(270.0f, 330.0f), {420.0f, 50.0f}, "TAP TO SPEED UP!", 34.0f);
        menu->ObjTapToSpeedUp = &hint.GetGameObject();
    }

    // The slot number ties everything together here: row `slot` of the table, BonusLook::Of(slot),
    // and entry `slot` of both menu lists belong to one bonus. Changing the order of any of them
    // alone would put one bonus's handler under another's icon.
    void BuildBonuses(Transform& panel)
    {
        struct Bonus
        {
            const char* handler;
            // A pointer to a member function, so one lambda in the loop can serve every row.
            void (MenuGame::*press)();
        };
        // Needs one row per slot, in slot order. The loop runs to SlotCount, not to the length of
        // this table, so a new slot there calls for a new row here.
        const Bonus bonuses[] = {
            {"OnClick_2X", &MenuGame::OnClick_2X},
            {"OnClick_AutoClick", &MenuGame::OnClick_AutoClick},
            {"OnClick_AddNewColorRope", &MenuGame::OnClick_AddNewColorRope},
            {"OnClick_SpeedUp", &MenuGame::OnClick_SpeedUp},
            {"OnClick_SpecialRope", &MenuGame::OnClick_SpecialRope},
        };
        for (int slot = 0; slot < BonusManager::SlotCount; ++slot)
        {
            const Bonus& bonus = bonuses[slot];
            const BonusLook& look = BonusLook::Of(slot);
            // Slot 3, for example, has its centre at y 280 + 72 * 3 = 496. A pitch of 72 leaves 8
            // pixels between buttons 64 high.
            const glm::vec2 at = At(46.0f, 280.0f + 72.0f * static_cast<float>(slot));
            // Wider than tall, for the caption: the longest word, readable on a small phone,
            // is wider than the icons above.
            const glm::vec2 size{82.0f, 64.0f};
            // `bonus.press` is copied into the lambda: the table is a local of this method and no
            // longer exists when the button is pressed.
            Button& button = Bind(bonus.handler, ui.PressButton(panel, std::string("BtnBonus") + std::to_string(slot), at,
                                                                size, White,
                                                                [menu = menu, press = bonus.press] { (menu->*press)(); },
                                                                Icon("RoundedSquare", look.Tint)));
            look.Mark(button.GetTransform(), {0.0f, -11.0f}, 28.0f, White);
            // Centred 18 below the middle and 26 high, the caption ends at 31, just inside the
            // button's lower edge at 32.
            UiBuilder::Label(button.GetTransform(), "TxtCaption", {0.0f, 18.0f}, {size.x, 26.0f}, look.Caption, 22.0f);
            // Reaches x 33 + 11 = 44 and y -24 - 11 = -35, so it hangs 3 pixels over the button's
            // corner at (41, -32).
            UiBuilder::Panel(button.GetTransform(), "ObjAds", {33.0f, -24.0f}, {22.0f, 22.0f}, White,
                             Icon("AdBadge", Color(1.0f, 0.85f, 0.1f, 1.0f)))
                .RaycastTarget = false;
            // Starts hidden, and the menu gets it through the list. The button stays registered
            // under its name all the same.
            button.GetGameObject().SetActive(false);
            menu->UIBonusButtons.push_back(&button.GetGameObject());

            // The countdown takes the button's place while the bonus runs.
            Image& state = UiBuilder::Panel(panel, std::string("UIBonusStateItem") + std::to_string(slot), at, size,
                                            Bar, Icon("RoundedSquare", White));
            state.RaycastTarget = false;
            auto& item = state.GetGameObject().AddComponent<UIBonusStateItem>();
            // The button's colours reversed: there a white mark on the tint, here a tinted mark on
            // the dark bar, which tells a running bonus from an offered one.
            look.Mark(state.GetTransform(), {0.0f, -14.0f}, 28.0f, look.Tint);
            item.TxtTime = &UiBuilder::Label(state.GetTransform(), "TxtTime", {0.0f, 14.0f}, {60.0f, 30.0f}, "30", 26.0f);
            menu->UIBonusStateItems.push_back(&item);
        }
    }

    // The two sell buttons share a line without touching: the plain one spans x 150 to 390, the
    // other 396 to 532.
    void BuildSell(Transform& panel)
    {
        // Beside the sell button, on its right: above it, it would cover the ring's front reels
        // and their labels.
        const glm::vec2 size5x{136.0f, 72.0f};
        Button& sell5x = Bind("OnClick_Sell5X", ui.PressButton(panel, "ObjSell5XButton", At(464.0f, 730.0f), size5x,
                                                               Color(0.55f, 0.3f, 0.85f, 1.0f),
                                                               [menu = menu] { menu->OnClick_Sell5X(); }));
        // As large as the button, so that a full fill covers it from edge to edge. It is made
        // before the text, which therefore stays readable on top.
        Image& fill = UiBuilder::Panel(sell5x.GetTransform(), "Sell5XButtonFrontFill", {0.0f, 0.0f}, size5x,
                                       Color(0.75f, 0.5f, 1.0f, 0.6f));
        fill.FillMethod = Image::eFillMethod::HORIZONTAL;
        fill.RaycastTarget = false;
        menu->Sell5XButtonFrontFill = &fill;
        // Subtracting vec2(10) shortens both sides, giving a text box of 126 by 62.
        menu->Sell5XButtonText = &UiBuilder::Label(sell5x.GetTransform(), "Sell5XButtonText", {0.0f, 0.0f},
                                                   size5x - glm::vec2(10.0f), "SELL x5", 26.0f);
        menu->ObjSell5XButton = &sell5x.GetGameObject();

        Button& sell = Bind("OnClick_Sell", ui.PressButton(panel, "ObjSellButton", At(270.0f, 730.0f), {240.0f, 72.0f},
                                                           SellGreen, [menu = menu] { menu->OnClick_Sell(); }));
        UiBuilder::Label(sell.GetTransform(), "TxtSell", {0.0f, 0.0f}, {230.0f, 64.0f}, "SELL", 40.0f);
        // Comes after the label so that it greys the word too. It lets taps through, so it only
        // changes the look: a tap on the greyed button still arrives at OnClick_Sell.
        Image& cover = UiBuilder::Panel(sell.GetTransform(), "ObjSellButtonDeactive", {0.0f, 0.0f}, {240.0f, 72.0f}, Cover);
        cover.RaycastTarget = false;
        menu->ObjSellButton = &sell.GetGameObject();
        menu->ObjSellButtonDeactive = &cover.GetGameObject();
    }

    // The menu's list receives the items in table order: add at 0, merge at 1, income at 2.
    void BuildUpgrades(Transform& panel)
    {
        struct Upgrade
        {
            // The short name the button is registered under. The icon's name is used twice, for
            // the sprite and, after "Btn", for the object.
            const char* script;
            const char* name;
            const char* icon;
            // Centres are 175 apart and the buttons 164 wide, which leaves 11 pixels between them.
            float x;
        };
        const Upgrade upgrades[] = {
            {"add", "ADD ROPE", "IconAddRope", 95.0f},
            {"merge", "MERGE", "IconMerge", 270.0f},
            {"income", "INCOME", "IconIncome", 445.0f},
        };
        for (const Upgrade& upgrade : upgrades)
        {
            // Made without a handler; the item below receives the button through Btn.
            Button& button = Bind(upgrade.script, ui.PressButton(panel, std::string("Btn") + upgrade.icon, At(upgrade.x, 840.0f),
                                                                 {164.0f, 104.0f}, ButtonBlue, nullptr));
            Transform& node = button.GetTransform();
            auto& item = button.GetGameObject().AddComponent<UIUpgradeItem>();
            item.Btn = &button;
            item.ImgIcon = &UiBuilder::Panel(node, "ImgIcon", {-60.0f, -22.0f}, {34.0f, 34.0f}, White, Icon(upgrade.icon, White));
            item.ImgIcon->RaycastTarget = false;
            item.TxtName = &UiBuilder::Label(node, "TxtName", {20.0f, -22.0f}, {110.0f, 36.0f}, upgrade.name, 22.0f);
            item.TxtPrice = &UiBuilder::Label(node, "TxtPrice", {0.0f, 24.0f}, {150.0f, 44.0f}, "", 34.0f);
            // Built after the icon, the name and the price, so it greys all three. The ad badge
            // follows it and so keeps its full colour.
            Image& cover = UiBuilder::Panel(node, "ObjDeactive", {0.0f, 0.0f}, {164.0f, 104.0f}, Cover);
            cover.RaycastTarget = false;
            item.ObjDeactive = &cover.GetGameObject();
            // In the corner, clear of the name and the price.
            Image& ads = UiBuilder::Panel(node, "ObjAds", {70.0f, -40.0f}, {26.0f, 26.0f}, White,
                                          Icon("AdBadge", Color(1.0f, 0.85f, 0.1f, 1.0f)));
            ads.RaycastTarget = false;
            ads.GetGameObject().SetActive(false);
            item.ObjAds = &ads.GetGameObject();
            menu->UpgradeButtons.push_back(&item);
        }
        // The arrows repeat the x of their buttons in the table above, 95 for add and 270 for
        // merge, so a button that moves needs its arrow moved too.
        Image& arrowAdd = UiBuilder::Panel(panel, "ObjTutorialArrowAddRope", At(95.0f, 766.0f), {44.0f, 40.0f}, White,
                                           Icon("Arrow", Color(1.0f, 0.95f, 0.3f, 1.0f)));
        arrowAdd.RaycastTarget = false;
        menu->ObjTutorialArrowAddRope = &arrowAdd.GetGameObject();
        Image& arrowMerge = UiBuilder::Panel(panel, "ObjTutorialArrowMerge", At(270.0f, 780.0f), {44.0f, 40.0f}, White,
                                             Icon("Arrow", Color(1.0f, 0.95f, 0.3f, 1.0f)));
        arrowMerge.RaycastTarget = false;
        menu->ObjTutorialArrowMerge = &arrowMerge.GetGameObject();
    }

    // A panel's object: a dimmed full screen that takes no taps, with the panel's window on it.
    static Image& Backdrop(Transform& parent, const std::string& name)
    {
        // Centred and as large as the screen, so a window placed on it can use At as if it were a
        // direct child of the panel.
        Image& backdrop = UiBuilder::Panel(parent, name, {0.0f, 0.0f}, Canvas::ReferenceSize, Dim);
        backdrop.RaycastTarget = false;
        return backdrop;
    }

    // Builds ten tiles in two columns, with even levels on the left and odd ones on the right.
    // Texts that depend on the level start empty.
    void BuildMyRopes(Transform& panel)
    {
        Image& backdrop = Backdrop(panel, "ObjMyRopes");
        Image& window = UiBuilder::Panel(backdrop.GetTransform(), "Window", At(270.0f, 470.0f), {470.0f, 660.0f}, PanelColor);
        Transform& node = window.GetTransform();
        menu->ObjMyRopes = &backdrop.GetGameObject();
        UiBuilder::Label(node, "TxtTitle", {0.0f, -290.0f}, {400.0f, 50.0f}, "MY ROPES", 38.0f);
        CloseLabel(Bind("OnClick_MyRopesExit", ui.PressButton(node, "BtnClose", {200.0f, -295.0f}, {52.0f, 52.0f},
                                                              CloseRed, [menu = menu] { menu->OnClick_MyRopesExit(); })));
        Transform& elements = UiBuilder::Node(node, "MyRopeElements", {0.0f, 20.0f}).GetTransform();
        // The menu gets only this parent, not a list, so the tiles are its direct children,
        // created in level order, and nothing else should be added under it.
        menu->MyRopeElementsParent = &elements;
        for (int level = 0; level < 10; ++level)
        {
            // The division is done on integers before the cast, so both tiles of a pair get the
            // same y. Level 7 goes to x 112 and y -220 + 110 * 3 = 110; dividing as floats would
            // give 3.5 and set the columns out of line.
            const glm::vec2 cell(level % 2 == 0 ? -112.0f : 112.0f, -220.0f + 110.0f * static_cast<float>(level / 2));
            Image& slot = UiBuilder::Panel(elements, "UIMyRopeElement" + std::to_string(level), cell, {212.0f, 100.0f}, Bar);
            auto& element = slot.GetGameObject().AddComponent<UIMyRopeElement>();
            Transform& slotNode = slot.GetTransform();
            element.ImgFrontImage = &UiBuilder::Panel(slotNode, "ImgFrontImage", {-66.0f, 0.0f}, {70.0f, 70.0f}, White);
            element.TxtLevel = &UiBuilder::Label(slotNode, "TxtLevel", {34.0f, -20.0f}, {130.0f, 36.0f}, "", 26.0f);
            element.TxtPrice = &UiBuilder::Label(slotNode, "TxtPrice", {34.0f, 20.0f}, {130.0f, 36.0f}, "", 26.0f,
                                                 Color(1.0f, 0.9f, 0.5f, 1.0f));
            // Locked: the tile greyed over, a padlock and the word.
            Image& locked = UiBuilder::Panel(slotNode, "Locked", {0.0f, 0.0f}, {212.0f, 100.0f}, Color(0.1f, 0.11f, 0.16f, 1.0f));
            UiBuilder::Panel(locked.GetTransform(), "ImgLock", {-60.0f, 0.0f}, {44.0f, 44.0f}, White,
                             Icon("Lock", Color(0.72f, 0.74f, 0.8f, 1)))
                .RaycastTarget = false;
            UiBuilder::Label(locked.GetTransform(), "TxtLocked", {30.0f, 0.0f}, {130.0f, 36.0f}, "LOCKED", 24.0f,
                             Color(0.72f, 0.74f, 0.8f, 1.0f));
            // Opaque and as large as the tile, so switching this single object hides or reveals
            // the image, level and price beneath it.
            element.Locked = &locked.GetGameObject();
        }
    }

    // The map panel: a row per map, its name on the left, its state under it, its button on
    // the right. Its buttons are pressed as OnClick_MapGo:N and OnClick_MapUnlock:N. The rows
    // share the window below its title, whatever the number of maps (three: 150 apart). Under
    // them the RE-SPOOL row: its golden spool, its name and button on the top line and, across
    // the row under them, what the reset gives or what is still to earn. Its button is pressed
    // as OnClick_Prestige.
    void BuildMaps(Transform& panel)
    {
        constexpr float RowsTop = -265.0f;
        constexpr float RowsHeight = 450.0f;
        constexpr float RowGap = 14.0f;
        // The rows divide a fixed height, so more maps make lower rows, while the texts and
        // buttons in them keep their fixed sizes and offsets.
        constexpr float RowPitch = RowsHeight / static_cast<float>(Utility::PrefUtility::MapCount);
        // Sits on the canvas object and not on the backdrop, which is switched off at the end of
        // this method.
        auto& maps = canvas->GetGameObject().AddComponent<UI::MenuMaps>();
        Image& backdrop = Backdrop(panel, "ObjMaps");
        Image& window = UiBuilder::Panel(backdrop.GetTransform(), "Window", At(270.0f, 450.0f), {470.0f, 700.0f}, PanelColor);
        Transform& node = window.GetTransform();
        maps.ObjMaps = &backdrop.GetGameObject();
        UiBuilder::Label(node, "TxtTitle", {0.0f, -310.0f}, {400.0f, 50.0f}, "MAPS", 38.0f);
        CloseLabel(Bind("OnClick_MapsExit", ui.PressButton(node, "BtnClose", {200.0f, -315.0f}, {52.0f, 52.0f}, CloseRed,
                                                           [&maps] { maps.OnClick_MapsExit(); })));
        for (int map = 0; map < Utility::PrefUtility::MapCount; ++map)
        {
            const std::string index = std::to_string(map);
            // Rows are placed by their centres, hence the half pitch. With three maps, row 0 is
            // centred at -265 + 150 * 0.5 = -190 and is 150 - 14 = 136 high.
            Image& rowPanel = UiBuilder::Panel(node, "Map" + index,
                                               {0.0f, RowsTop + RowPitch * (static_cast<float>(map) + 0.5f)},
                                               {430.0f, RowPitch - RowGap}, Bar);
            Transform& row = rowPanel.GetTransform();
            UI::MenuMaps::Row entry;
            entry.TxtName = &UiBuilder::Label(row, "TxtName", {-95.0f, -26.0f}, {220.0f, 44.0f}, "", 34.0f);
            entry.TxtState = &UiBuilder::Label(row, "TxtState", {-95.0f, 26.0f}, {220.0f, 40.0f}, "", 28.0f,
                                               Color(1.0f, 0.9f, 0.5f, 1.0f));
            // The lambda takes `map` by value, since the loop variable changes and then
            // disappears, and `maps` by reference to the component itself.
            Button& go = Bind("OnClick_MapGo:" + index,
                              ui.PressButton(row, "BtnGo", {120.0f, 0.0f}, {150.0f, 76.0f}, SellGreen,
                                             [&maps, map] { maps.OnClick_MapGo(map); }));
            UiBuilder::Label(go.GetTransform(), "TxtGo", {0.0f, 0.0f}, {140.0f, 66.0f}, "GO", 36.0f);
            Button& unlock = Bind("OnClick_MapUnlock:" + index,
                                  ui.PressButton(row, "BtnUnlock", {120.0f, 0.0f}, {150.0f, 76.0f}, ButtonBlue,
                                                 [&maps, map] { maps.OnClick_MapUnlock(map); }));
            UiBuilder::Label(unlock.GetTransform(), "TxtUnlock", {0.0f, 0.0f}, {140.0f, 66.0f}, "UNLOCK", 30.0f);
            entry.BtnGo = &go.GetGameObject();
            entry.BtnUnlock = &unlock.GetGameObject();
            // GO and UNLOCK occupy the same spot in the row, so at most one of them may be active
            // at a time. Both start off.
            go.GetGameObject().SetActive(false);
            unlock.GetGameObject().SetActive(false);
            // One entry per turn of the loop, so Rows[i] belongs to map i. The entry is copied,
            // but it holds only pointers to widgets in the scene.
            maps.Rows.push_back(entry);
        }
        // Its centre is -265 + 450 + 7 + 60 = 252 and its height 106, so it spans 199 to 305. The
        // last map row ends at 178 however many maps there are, and the window at 350.
        Image& prestigePanel = UiBuilder::Panel(node, "Prestige", {0.0f, RowsTop + RowsHeight + RowGap * 0.5f + 60.0f},
                                                {430.0f, 120.0f - RowGap}, Bar);
        Transform& prestige = prestigePanel.GetTransform();
        UiBuilder::Panel(prestige, "ImgSpool", {-180.0f, -22.0f}, {52.0f, 52.0f}, White,
                         Icon("GoldenSpool", Color(1.0f, 0.8f, 0.25f, 1.0f)))
            .RaycastTarget = false;
        UiBuilder::Label(prestige, "TxtName", {-50.0f, -22.0f}, {190.0f, 44.0f}, UI::MenuMaps::PrestigeText, 34.0f);
        // Takes y 13 to 51 across almost the whole row. The button above it ends at 6, so even a
        // long text does not run under it.
        maps.TxtPrestigeState = &UiBuilder::Label(prestige, "TxtState", {0.0f, 32.0f}, {400.0f, 38.0f}, "", 28.0f,
                                                  Color(1.0f, 0.9f, 0.5f, 1.0f));
        Button& respool = Bind("OnClick_Prestige", ui.PressButton(prestige, "BtnPrestige", {125.0f, -22.0f},
                                                                  {150.0f, 56.0f}, Color(0.85f, 0.62f, 0.12f, 1.0f),
                                                                  [&maps] { maps.OnClick_Prestige(); }));
        UiBuilder::Label(respool.GetTransform(), "TxtPrestige", {0.0f, 0.0f}, {140.0f, 50.0f}, "RESET", 28.0f);
        maps.BtnPrestige = &respool.GetGameObject();
        respool.GetGameObject().SetActive(false);
        // The panel starts closed. Its buttons have already been registered by then.
        backdrop.GetGameObject().SetActive(false);
    }

    // Built on the canvas, over both top-level panels. Unlike the map menu, the settings component
    // sits on its own backdrop, the object the game menu holds as ObjSettings.
    void BuildSettings(Transform& panel, Transform& audioSources)
    {
        // Above the screen centre, so that a tap there still reaches the play area (and closes it).
        Image& backdrop = Backdrop(panel, "ObjSettings");
        Image& window = UiBuilder::Panel(backdrop.GetTransform(), "Window", At(270.0f, 300.0f), {420.0f, 300.0f}, PanelColor);
        Transform& node = window.GetTransform();
        menu->ObjSettings = &backdrop.GetGameObject();
        auto& settings = backdrop.GetGameObject().AddComponent<UI::MenuSettings>();
        // The object whose children are the audio sources, so the component can reach them all
        // through one pointer.
        settings.SoundsParent = &audioSources;
        UiBuilder::Label(node, "TxtTitle", {0.0f, -125.0f}, {360.0f, 50.0f}, "SETTINGS", 38.0f);
        CloseLabel(Bind("OnClick_ExitSettings", ui.PressButton(node, "BtnClose", {180.0f, -130.0f}, {52.0f, 52.0f},
                                                               CloseRed, [&settings] { settings.OnClick_Exit(); })));

        struct Switch
        {
            const char* handler;
            const char* label;
            float y;
            // Address of a pointer field in the settings component: the loop stores the face it
            // creates straight into that field, so one loop can fill differently named fields.
            GameObject** on;
            GameObject** off;
            void (UI::MenuSettings::*press)();
        };
        const Switch switches[] = {
            {"OnClick_ChangeSoundState", "SOUND", -30.0f, &settings.imgSoundOn, &settings.imgSoundOff,
             &UI::MenuSettings::OnClick_ChangeSoundState},
            {"OnClick_ChangeVibrationState", "VIBRATION", 70.0f, &settings.imgVibrationOn, &settings.imgVibrationOff,
             &UI::MenuSettings::OnClick_ChangeVibrationState},
        };
        for (const Switch& each : switches)
        {
            UiBuilder::Label(node, std::string("Txt") + each.label, {-80.0f, each.y}, {200.0f, 50.0f}, each.label, 30.0f);
            // The toggle gets two faces of equal size in the same place, ON first and OFF over it,
            // which the settings component tells apart by its stored pointers. Neither takes taps,
            // so a press lands on the toggle whichever is showing.
            Button& toggle = Bind(each.handler, ui.PressButton(node, std::string("Btn") + each.label, {110.0f, each.y},
                                                               {120.0f, 56.0f}, Bar,
                                                               [&settings, press = each.press] { (settings.*press)(); }));
            *each.on = &UiBuilder::Panel(toggle.GetTransform(), "On", {0.0f, 0.0f}, {116.0f, 52.0f}, SellGreen).GetGameObject();
            // `each.on` points to the component's field, so one dereference gives the object
            // stored there just above. This line has to follow that assignment.
            UiBuilder::Label((*each.on)->GetTransform(), "Txt", {0.0f, 0.0f}, {110.0f, 48.0f}, "ON", 28.0f);
            *each.off = &UiBuilder::Panel(toggle.GetTransform(), "Off", {0.0f, 0.0f}, {116.0f, 52.0f}, Cover).GetGameObject();
            UiBuilder::Label((*each.off)->GetTransform(), "Txt", {0.0f, 0.0f}, {110.0f, 48.0f}, "OFF", 28.0f);
            (*each.on)->GetComponent<Image>()->RaycastTarget = false;
            (*each.off)->GetComponent<Image>()->RaycastTarget = false;
        }
    }

    // Sets up the coins that fly to the header when something is sold. Its node is the canvas's
    // last child made here, so they pass over the panels and the header.
    void BuildCoinFlow()
    {
        GameObject& flowObject = UiBuilder::Node(*canvas, "SellFlow", {0.0f, 0.0f});
        auto& flow = flowObject.AddComponent<ObjectFlow>();
        // This recipe is used after the builder is gone, so the lambda captures nothing.
        flow.Projectile = Template("Coin", [](GameObject& root) {
            auto& coin = root.AddComponent<Image>();
            coin.Size = {30.0f, 30.0f};
            // The same sprite and colour as the header's coin, so a coin arriving there blends
            // into it.
            coin.SourceSprite = std::make_shared<Sprite>("Coin", Color(1.0f, 0.84f, 0.2f, 1.0f));
            coin.RaycastTarget = false;
        });
        // Both names must match those given in BuildHeader, and the header must already exist,
        // because the result is used on the next line.
        flow.Target = canvas->Find("ObjGlobals")->Find("ImgCoin");
        // Read once, when the header is already in place; a header moved later would need this set
        // again.
        flow.TargetPos = flow.Target->Position();
        menu->SellFlow = &flow;
    }

    Scene& scene;
    UiBuilder ui;
    // Colour buttons of the knitting panel.
    int colours;
    // This and `menu` are null until Build sets them, so no step may run before that.
    Transform* canvas = nullptr;
    MenuGame* menu = nullptr;
    // Filled piece by piece: the canvas by Build, the names by Bind and the knitting screen, the
    // rest by the header and line label steps.
    MainScreen::Built built;
};
} // namespace

// The builder is a temporary that lasts until this statement ends. What it made belongs to the
// scene, and the result it returns has been moved out of it, so nothing returned points back into
// it.
MainScreen::Built MainScreen::Build(Scene& scene, std::shared_ptr<const AudioClip> click, Transform& audioSources,
                                    int knittingColours)
{
    return ScreenBuilder(scene, std::move(click), knittingColours).Build(audioSources);
}
