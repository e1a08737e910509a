#pragma once

#include <vector>

#include "engine/core/Component.h"

class Button;
class GameObject;
class Text;
class Transform;
class UIKnitItemColor;

namespace UI
{
// The screen-space menu of the knitting mode: a colour button per rope level (hold to knit),
// the knitted piece's price with its sell button, undo, and home (back to the line).
class MenuKnitting : public Component
{
public:
    static inline MenuKnitting* Instance = nullptr;

    // Set in the scene.
    Button* BtnSell = nullptr;
    GameObject* BtnSellDeactive = nullptr;
    Text* TxtSellPrice = nullptr;
    Transform* ColorsParent = nullptr;
    // Filled by Initialize: colour button i knits rope level i.
    std::vector<UIKnitItemColor*> UIKnitItemColors;

    // The last step of the start-up sequence.
    void Initialize();
    // The colour buttons in the colours of the map being played.
    void RefreshColors();
    void SetSellPrice(float price);
    void SetSellPriceButtonStatus(bool status);

    void OnClick_Home();
    void OnTouchDown_Color() {}
    void OnClick_Sell();
    void OnClick_Undo();

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;
};
} // namespace UI
