/*
 * Finds the widget under the pointer and passes pointer events to handler components. A press is
 * resolved in two steps, from the point to the topmost widget and from that widget up its parents
 * to a handler, which is kept in `pressed`. The next event that is not a press goes to that
 * handler, wherever the pointer is by then.
 */
#include "engine/ui/Canvas.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Widget.h"

std::vector<Widget*> Canvas::WidgetsInDrawOrder() const
{
    return GetGameObject().GetComponentsInChildren<Widget>();
}

Widget* Canvas::HitTest(glm::vec2 point) const
{
    const std::vector<Widget*> widgets = WidgetsInDrawOrder();
    // Walks backwards because the widget drawn last lies on top: if A is drawn before B and both
    // contain the point, B is returned.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    {
        if ((*it)->RaycastTarget && (*it)->CanvasRect().Contains(point))
            return *it;
    }
    return nullptr;
}

Component* Canvas::PointerHandlerAt(glm::vec2 point) const
{
    const Widget* hit = HitTest(point);
    return hit != nullptr ? HandlerFor(*hit) : nullptr;
}

Component* Canvas::HandlerFor(const Widget& widget) const
{
    for (const Transform* node = &widget.GetTransform(); node != nullptr; node = node->Parent())
    {
        for (const auto& component : node->GetGameObject().Components())
        {
            if (dynamic_cast<IPointerHandler*>(component.get()) != nullptr)
                return component.get();
        }
        // Tested after the canvas's own components were searched, so a handler on the canvas
        // object counts but one above it does not.
        if (node == &GetTransform())
            break;
    }
    return nullptr;
}

bool Canvas::ReceivePointer(const PointerEvent& event)
{
    if (event.Phase == PointerEvent::ePhase::DOWN)
    {
        const Widget* hit = HitTest(event.Position);
        if (hit == nullptr)
            return false;
        Component* handler = HandlerFor(*hit);
        // Stored even when null, so a handler left from an earlier press is dropped.
        pressed = handler;
        if (handler != nullptr)
            dynamic_cast<IPointerHandler*>(handler)->OnPointerDown(event.Position);
        return true;
    }

    // Emptied before the handler is called, so a press gets at most one up; another up without a
    // new down returns false.
    const Ref<Component> handler = std::exchange(pressed, {});
    if (!handler)
        return false;
    dynamic_cast<IPointerHandler*>(handler.Get())->OnPointerUp(event.Position);
    // The up handler may have destroyed or hidden things: check and hit-test afresh.
    const Widget* hit = HitTest(event.Position);
    // Handlers are compared, not widgets: pressing one child image of a button and releasing over
    // another still clicks.
    if (handler && hit != nullptr && HandlerFor(*hit) == handler.Get())
        dynamic_cast<IPointerHandler*>(handler.Get())->OnPointerClick(event.Position);
    return true;
}

void Canvas::OnEnable()
{
    GetScene().GetEngine().AddPointerReceiver(*this);
}

void Canvas::OnDisable()
{
    pressed = {};
    GetScene().GetEngine().RemovePointerReceiver(*this);
}
