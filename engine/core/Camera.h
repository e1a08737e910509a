#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Environment;
class Scene;

// A perspective camera looking down its own -Z axis (its object's transform places it). The
// main camera draws the scene, under the sky and lights of its place, and projects world
// points onto the screen.
class Camera : public Component
{
public:
    // Vertical field of view, degrees.
    float FieldOfView = 40.0f;
    float NearClip = 0.1f;
    float FarClip = 100.0f;
    bool IsMain = false;
    // The environment it is drawn with. An environment seen through this camera puts itself
    // here while its object is active (Environment); with none the camera draws the plain
    // sky and light of Environment::Look{}.
    Ref<const Environment> Place;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The screen point of a world point, in pixels from the top left of a screen of `size`;
    // z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 size) const;

    // The enabled main camera of the scene, or nullptr.
    static Camera* FindMain(Scene& scene);
};
