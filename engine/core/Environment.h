#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

// The place a scene shows: the sky behind everything and the light its meshes are lit by.
// The renderer takes the environment of the first active object that carries one, in the
// order it walks the scene; with none active it draws a plain Look{} (its defaults below),
// so an environment changes a scene's look only while its object is active.
class Environment : public Component
{
public:
    struct Look
    {
        // The sky at the top of the view. With a horizon colour the sky fades from it, top to
        // bottom of the view, into that colour; without one it is this colour all over.
        Color Sky{0.58f, 0.74f, 0.86f, 1.0f};
        std::optional<Color> Horizon;
        // Toward the key light, in world space (any length but zero).
        glm::vec3 ToLight{0.45f, 0.8f, 0.55f};
        // The key light's colour and strength: a surface gets colour x intensity in
        // proportion to how squarely it faces the light (either side of it).
        Color KeyColor{1.0f, 1.0f, 1.0f, 1.0f};
        float KeyIntensity = 0.58f;
        // The light every surface gets whatever it faces.
        Color Ambient{0.42f, 0.42f, 0.42f, 1.0f};
        // Added at the rims, where a surface turns away from the eye.
        Color Rim{0.3f, 0.3f, 0.3f, 1.0f};
    };

    Look Settings;
};
