#pragma once

#include "engine/core/PointerEvent.h"

// Something in the scene that takes pointer events in the input phase of a frame (a canvas).
// Receivers are asked in descending PointerOrder; the first that handles an event keeps it.
class IPointerReceiver
{
public:
    virtual ~IPointerReceiver() = default;
    virtual int PointerOrder() const = 0;
    // Returns true when the event was taken.
    virtual bool ReceivePointer(const PointerEvent& event) = 0;
};
