#pragma once

#include <glm/vec2.hpp>

// What the window reports to its driver. Pointer positions are framebuffer pixels.
struct WindowEvent
{
    enum class eKind
    {
        QUIT,
        POINTER_DOWN,
        POINTER_UP,
        KEY_SPACE,
        KEY_ESCAPE,
        KEY_F1,
        // The game lost the focus to the system, or went to the background.
        SUSPENDED,
        RESUMED,
    };
    eKind Kind = eKind::QUIT;
    glm::vec2 Position{0.0f};
};
