/*
 * Turns a widget's name into a pointer press at its centre and runs frames so the game handles it.
 * Popup names are looked up in the newest open popup, other names among the screen's targets. A
 * press is sent only when the canvas's hit test at the centre gives that same button. Press is a
 * Hold of zero seconds, so both share one path.
 */
#include "app/WidgetPresser.h"

#include <map>
#include <vector>

#include "app/Game.h"
#include "app/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "ui/FactoryPopup.h"

namespace
{
// A name listed here is sought only in a popup, even if the screen's targets hold it too.
const std::map<std::string, std::string, std::less<>> PopupButtons = {
    {"OnClick_Claim", "BtnClaim"},
    {"OnClick_Close", "BtnClose"},
    {"OnClick_Rate", "BtnRate"},
    {"OnClick_Collect", "BtnCollect"},
    {"OnClick_PrestigeConfirm", "BtnPrestigeConfirm"},
};

Button* FindButtonNamed(Transform& node, const std::string& name)
{
    if (node.GetGameObject().GetName() == name)
    {
        // A node with the right name but no Button does not end the search: its children are still
        // tried.
        if (auto* button = node.GetGameObject().GetComponent<Button>())
            return button;
    }
    for (Transform* child : node.Children())
    {
        if (Button* found = FindButtonNamed(*child, name))
            return found;
    }
    return nullptr;
}

glm::vec2 CentreOf(const Button& button)
{
    // The button must have a Widget; IsPressable checks that before it calls here. Corners (100,
    // 40) and (300, 100) give (200, 70).
    const auto* widget = button.GetGameObject().GetComponent<Widget>();
    const Widget::Rect rect = widget->CanvasRect();
    return (rect.Min + rect.Max) * 0.5f;
}
} // namespace

bool WidgetPresser::Knows(const std::string& name) const
{
    return PopupButtons.contains(name) || driver.GetGame().Targets().Buttons.contains(name);
}

Button* WidgetPresser::Find(const std::string& name) const
{
    const auto popupButton = PopupButtons.find(name);
    if (popupButton == PopupButtons.end())
    {
        const auto& buttons = driver.GetGame().Targets().Buttons;
        const auto found = buttons.find(name);
        return found != buttons.end() ? found->second.Get() : nullptr;
    }
    const FactoryPopup* popups = FactoryPopup::Instance;
    if (popups == nullptr)
        return nullptr;
    const std::vector<GameObject*> open = popups->OpenPopups();
    return open.empty() ? nullptr : FindButtonNamed(open.back()->GetTransform(), popupButton->second);
}

bool WidgetPresser::IsPressable(const Button& button) const
{
    if (!button.GetGameObject().ActiveInHierarchy() || !button.Interactable)
        return false;
    const auto* widget = button.GetGameObject().GetComponent<Widget>();
    const Canvas* canvas = widget != nullptr ? widget->GetCanvas() : nullptr;
    // Anything else that takes the pointer at the centre makes the comparison fail, so the button
    // counts as covered.
    return canvas != nullptr && canvas->PointerHandlerAt(CentreOf(button)) == &button;
}

bool WidgetPresser::Press(const std::string& name)
{
    return Hold(name, 0.0);
}

bool WidgetPresser::Hold(const std::string& name, double seconds)
{
    const Button* button = Find(name);
    if (button == nullptr || !IsPressable(*button))
        return false;
    // The press may change the screen under the pointer: it comes up where it went down.
    const glm::vec2 centre = CentreOf(*button);
    Engine& engine = driver.GetGame().GetEngine();
    engine.QueuePointer({PointerEvent::ePhase::DOWN, centre});
    // The button is not touched from here on, as this frame may destroy it. With zero seconds the
    // press takes two frames; with 0.5, half a second runs between them.
    driver.RunFrames(1);
    if (seconds > 0.0)
        driver.RunSeconds(seconds);
    engine.QueuePointer({PointerEvent::ePhase::UP, centre});
    driver.RunFrames(1);
    return true;
}
