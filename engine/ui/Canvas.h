#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/IPointerReceiver.h"
#include "engine/core/Ref.h"

class Widget;

// The root of a screen-space user interface in logical pixels (ReferenceSize, which the
// window scales to fit). Widgets below it are drawn depth first in sibling order, so a later
// sibling is drawn over an earlier one and is hit first. While enabled it takes pointer
// events: a pointer down goes to the topmost raycast-target widget under it and from there to
// the nearest pointer handler at or above that widget; the matching pointer up goes to the
// same handler, with a click if the pointer is still over it.
class Canvas : public Component, public IPointerReceiver
{
public:
    // The logical screen, portrait: every canvas is laid out in it, the renderer letterboxes
    // it into the window, the screen size the game reads (Services::ScreenSize) is it, and a
    // new window opens at it.
    static constexpr glm::vec2 ReferenceSize{540.0f, 960.0f};
    // Canvases with a higher order are drawn later and asked first.
    int SortOrder = 0;

    // The topmost active raycast-target widget containing `point`, or nullptr.
    Widget* HitTest(glm::vec2 point) const;
    // Every active widget below this canvas in drawing order.
    std::vector<Widget*> WidgetsInDrawOrder() const;
    // The component a pointer down at `point` would reach, or nullptr.
    Component* PointerHandlerAt(glm::vec2 point) const;

    int PointerOrder() const override { return SortOrder; }
    bool ReceivePointer(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The nearest pointer handler at or above the widget, within this canvas.
    Component* HandlerFor(const Widget& widget) const;

    Ref<Component> pressed;
};
