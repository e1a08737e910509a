#pragma once

#include <string_view>
#include <vector>

#include "economy/MoneyText.h"
#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"

class Button;
class GameObject;
class Text;
class Transform;
class UIKnitItemColor;

namespace UI
{
// The screen-space menu of the knitting mode: a colour button per rope level (hold to knit),
// the knitted piece's price with its sell button, undo, and home (back to the line). The
// price and the sell button read the knitting system every frame the menu shows, so they
// follow whatever changes the price (a stitch, the line's reels, a map, the income level)
// and the label always reads what SELL pays.
class MenuKnitting : public SceneSingleton<MenuKnitting>
{
public:
    // Prices read in whole dollars below 1000.
    static constexpr std::string_view PricePattern = "0";

    // Set in the scene.
    Button* BtnSell = nullptr;
    GameObject* BtnSellDeactive = nullptr;
    Text* TxtSellPrice = nullptr;
    Transform* ColorsParent = nullptr;
    // Filled by Initialize: colour button i knits rope level i.
    std::vector<UIKnitItemColor*> UIKnitItemColors;

    // The last step of the start-up sequence: also follows the knitting system's sales.
    void Initialize();
    // The colour buttons in the colours of the map being played.
    void RefreshColors();
    // Shows the price rounded down to the last digit its text shows, as the header shows the
    // money: the label never reads more than the sale pays ("$5.35k" for $5,355).
    void SetSellPrice(double price);
    void SetSellPriceButtonStatus(bool status);
    // The "+$" message of a sale, its amount shown as the label shows the price.
    static void ShowSold(double price);

    void OnClick_Home();
    void OnTouchDown_Color() {}
    void OnClick_Sell();
    void OnClick_Undo();

private:
    // After the frame's routines, so that what a press finds is what was drawn.
    void LateUpdate() override;

    // Formatted again only when the price changes.
    Utility::MoneyText priceText{PricePattern};
    Subscription sold;
};
} // namespace UI
