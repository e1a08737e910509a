/*
 * Takes world points to pixels through the view matrix, the projection and the division by w, and
 * finds a scene's main camera.
 */
#include "engine/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

glm::mat4 Camera::ViewMatrix() const
{
    return glm::inverse(GetTransform().LocalToWorldMatrix());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const
{
    return glm::perspective(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 size) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(size.x / size.y) * view;
    // w is 0 for a point in the camera's own plane, where the division has no result; the screen
    // centre at depth 0 stands in.
    if (clip.w == 0.0f)
        return {size * 0.5f, 0.0f};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // On a screen 800 wide, ndc.x 0.5 lands at pixel 600. The y term is flipped because pixels
    // count downward from the top.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, -view.z};
}

Camera* Camera::FindMain(Scene& scene)
{
    for (GameObject* root : scene.RootObjects())
    {
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
        {
            // If several cameras are marked main, the first one met wins.
            if (camera->IsMain)
                return camera;
        }
    }
    return nullptr;
}
