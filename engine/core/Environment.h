#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;

// The place a view shows: the sky behind everything and the light its meshes are lit by. It
// is seen through one camera: while its object is active it is that camera's place
// (Camera::Place), and the renderer draws the shown camera under its place's sky and lights;
// a camera with none draws a plain Look{} (its defaults below). So an environment changes a
// view's look only while its object is active, and never another camera's; of two active on
// one camera, the one enabled last is its place.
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

    explicit Environment(Camera& seenThrough);

    Look Settings;

protected:
    void OnEnable() override;
    // The camera is left with none, unless another environment has taken it since.
    void OnDisable() override;

private:
    Ref<Camera> camera;
};
