#include "scene/MapLooks.h"

#include <initializer_list>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Environment.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"

namespace
{
GameObject& Node(Transform& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f))
{
    GameObject& node = parent.GetGameObject().GetScene().CreateGameObject(name, &parent);
    node.GetTransform().SetLocalPosition(localPosition);
    return node;
}

// The look's own object under the system, with one renderer per mesh of the place's that is
// drawn once, where it was made (those meshes are made in the system's space).
GameObject& Place(Transform& system, std::initializer_list<const char*> meshes)
{
    GameObject& look = Node(system, "Look");
    for (const char* mesh : meshes)
        Node(look.GetTransform(), mesh).AddComponent<MeshRenderer>(mesh);
    return look;
}

// Copies of one mesh at points of the floor (x, z).
void Scatter(Transform& look, const char* mesh, std::initializer_list<glm::vec2> points)
{
    int index = 0;
    for (const glm::vec2 point : points)
        Node(look, mesh + std::to_string(index++), {point.x, 0.0f, point.y}).AddComponent<MeshRenderer>(mesh);
}

// Sunset in a desert canyon: a violet sky going amber at the horizon, the low sun behind red
// mesas, warm light from the left, the shadows violet.
void Canyon(Transform& system, Camera& camera)
{
    GameObject& look = Place(system, {"CanyonGround", "CanyonMesas", "CanyonButtes", "CanyonSun"});
    look.AddComponent<Environment>(camera).Settings = {.Sky = {0.3f, 0.24f, 0.5f, 1.0f},
                                                       .Horizon = Color{0.99f, 0.7f, 0.42f, 1.0f},
                                                       .ToLight = {-0.6f, 0.5f, 0.45f},
                                                       .KeyColor = {1.0f, 0.84f, 0.64f, 1.0f},
                                                       .KeyIntensity = 0.62f,
                                                       .Ambient = {0.4f, 0.33f, 0.38f, 1.0f},
                                                       .Rim = {0.22f, 0.14f, 0.1f, 1.0f}};
    Scatter(look.GetTransform(), "Cactus",
            {{-3.3f, -4.0f}, {3.9f, -7.5f}, {-5.6f, -13.0f}, {6.4f, -17.0f}, {-2.6f, -24.0f}});
}

// A harbour at night: a deep blue sky over dark water, the pier the line stands on with its
// bollards, the far shore's hills with the town's lights, cool moonlight from above.
void Harbour(Transform& system, Camera& camera)
{
    GameObject& look =
        Place(system, {"HarbourWater", "HarbourPier", "HarbourShore", "HarbourLights", "Moon"});
    look.AddComponent<Environment>(camera).Settings = {.Sky = {0.03f, 0.05f, 0.16f, 1.0f},
                                                       .Horizon = Color{0.15f, 0.25f, 0.45f, 1.0f},
                                                       .ToLight = {-0.4f, 0.8f, 0.35f},
                                                       .KeyColor = {0.86f, 0.91f, 1.0f, 1.0f},
                                                       .KeyIntensity = 0.5f,
                                                       .Ambient = {0.46f, 0.5f, 0.62f, 1.0f},
                                                       .Rim = {0.05f, 0.08f, 0.15f, 1.0f}};
    Scatter(look.GetTransform(), "Bollard",
            {{-2.3f, 3.2f}, {2.3f, 3.2f}, {-2.3f, -2.6f}, {2.3f, -2.6f}, {-2.3f, -8.4f}, {2.3f, -8.4f}});
}
} // namespace

void MapLooks::Build(Transform& system, int map, Camera& camera)
{
    if (map == 1)
        Canyon(system, camera);
    else if (map == 2)
        Harbour(system, camera);
}
