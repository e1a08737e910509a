#include "art/BackdropMeshes.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/render/MeshBuilder.h"

namespace
{
using Mesh = MeshLibrary::Mesh;

// The floor the ring's reels stand on, just under their lower flanges.
constexpr float FloorY = -0.36f;
// How far out to the sides and back the places reach: the main view's edges near its far
// clip (100 from the camera, which stands at 15 on Z), short of where the knitting view (40
// to the side) looks. What hangs in the sky stands at Far.
constexpr float HalfWidth = 21.0f;
constexpr float Far = -80.0f;
constexpr float Near = 10.0f;

// The flat quad a b c d facing `outward`, wound clockwise as seen from that side whichever
// way round its corners are given.
void Face(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward)
{
    glm::vec3 normal = glm::normalize(glm::cross(c - a, b - a));
    if (glm::dot(normal, outward) < 0.0f)
    {
        std::swap(b, d);
        normal = -normal;
    }
    MeshBuilder::Quad(mesh, a, b, c, d, normal, normal, normal, normal, -1);
}

// A level floor over the whole place at height y.
Mesh Floor(float y, glm::vec4 color)
{
    Mesh mesh;
    Face(mesh, {-HalfWidth, y, Near}, {HalfWidth, y, Near}, {HalfWidth, y, Far - 4.0f},
         {-HalfWidth, y, Far - 4.0f}, {0, 1, 0});
    mesh.FixedColor = color;
    return mesh;
}

// A block on the floor of `base` half sizes (x, z) about `centre`, narrowing to `top` times
// them at `height`: its four sides and its flat top (the floor hides its bottom).
void Block(Mesh& mesh, glm::vec3 centre, glm::vec2 base, float top, float height)
{
    const glm::vec2 upper = base * top;
    const auto corner = [&](glm::vec2 half, float sx, float sz, float y) {
        return glm::vec3(centre.x + sx * half.x, y, centre.z + sz * half.y);
    };
    const float y0 = centre.y;
    const float y1 = centre.y + height;
    const std::array<glm::vec2, 4> signs{glm::vec2{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (std::size_t side = 0; side < 4; ++side)
    {
        const glm::vec2 s0 = signs[side];
        const glm::vec2 s1 = signs[(side + 1) % 4];
        const glm::vec2 mid = (s0 + s1) * 0.5f;
        Face(mesh, corner(base, s0.x, s0.y, y0), corner(base, s1.x, s1.y, y0), corner(upper, s1.x, s1.y, y1),
             corner(upper, s0.x, s0.y, y1), {mid.x, 0.0f, mid.y});
    }
    Face(mesh, corner(upper, -1, 1, y1), corner(upper, 1, 1, y1), corner(upper, 1, -1, y1),
         corner(upper, -1, -1, y1), {0, 1, 0});
}

// A closed cylinder of `radius` along `axis` from `from`, `length` long.
void Limb(Mesh& mesh, glm::vec3 from, glm::vec3 axis, float radius, float length, int sides)
{
    Mesh limb;
    MeshBuilder::Cylinder(limb, radius, 0.0f, length, sides, -1);
    MeshBuilder::AlignY(limb, axis);
    for (MeshLibrary::Vertex& vertex : limb.Vertices)
        vertex.Position += from;
    mesh.Vertices.insert(mesh.Vertices.end(), limb.Vertices.begin(), limb.Vertices.end());
}

// A flat disc facing the camera (+Z) about `centre`.
Mesh Disc(glm::vec3 centre, float radius, int sides, glm::vec4 color)
{
    Mesh mesh;
    Limb(mesh, centre, {0, 0, 1}, radius, 0.05f, sides);
    mesh.FixedColor = color;
    return mesh;
}

// A skyline facing the camera at depth z: from `bottom` up to a ridge through `heights`,
// evenly spaced across the place's width.
template <std::size_t N> void Ridge(Mesh& mesh, float z, float bottom, const std::array<float, N>& heights)
{
    for (std::size_t i = 0; i + 1 < N; ++i)
    {
        const float x0 = -HalfWidth + 2.0f * HalfWidth * static_cast<float>(i) / static_cast<float>(N - 1);
        const float x1 =
            -HalfWidth + 2.0f * HalfWidth * static_cast<float>(i + 1) / static_cast<float>(N - 1);
        Face(mesh, {x0, bottom, z}, {x1, bottom, z}, {x1, heights[i + 1], z}, {x0, heights[i], z}, {0, 0, 1});
    }
}
} // namespace

Mesh BackdropMeshes::CanyonGround(int)
{
    return Floor(FloorY, {0.8f, 0.53f, 0.33f, 1.0f});
}

Mesh BackdropMeshes::CanyonMesas(int)
{
    // Low behind the line, tall at the sides: centre x, z, half sizes, height.
    struct Mesa
    {
        float X, Z, HalfX, HalfZ, Height;
    };
    Mesh mesh;
    for (const Mesa& mesa : {Mesa{-17.0f, -68.0f, 3.8f, 3.0f, 11.0f}, Mesa{-10.5f, -74.0f, 3.5f, 3.0f, 7.0f},
                             Mesa{-4.0f, -76.0f, 3.0f, 2.5f, 4.0f}, Mesa{3.5f, -75.0f, 4.0f, 3.0f, 3.5f},
                             Mesa{10.0f, -72.0f, 3.5f, 3.0f, 8.0f}, Mesa{16.5f, -64.0f, 3.8f, 3.0f, 12.0f}})
        Block(mesh, {mesa.X, FloorY, mesa.Z}, {mesa.HalfX, mesa.HalfZ}, 0.8f, mesa.Height);
    mesh.FixedColor = {0.72f, 0.33f, 0.2f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::CanyonButtes(int)
{
    Mesh mesh;
    Block(mesh, {-8.5f, FloorY, -26.0f}, {1.6f, 1.3f}, 0.7f, 4.0f);
    Block(mesh, {-12.0f, FloorY, -40.0f}, {2.2f, 1.6f}, 0.75f, 6.5f);
    Block(mesh, {9.0f, FloorY, -30.0f}, {1.8f, 1.4f}, 0.7f, 5.0f);
    Block(mesh, {13.0f, FloorY, -46.0f}, {2.4f, 1.8f}, 0.75f, 7.5f);
    mesh.FixedColor = {0.55f, 0.24f, 0.16f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::Cactus(int)
{
    // A trunk and two arms that bend up, eight-sided.
    Mesh mesh;
    Limb(mesh, {0.0f, FloorY, 0.0f}, {0, 1, 0}, 0.16f, 2.0f, 8);
    Limb(mesh, {0.0f, FloorY + 0.8f, 0.0f}, {-1, 0, 0}, 0.1f, 0.42f, 6);
    Limb(mesh, {-0.42f, FloorY + 0.8f, 0.0f}, {0, 1, 0}, 0.1f, 0.6f, 6);
    Limb(mesh, {0.0f, FloorY + 1.15f, 0.0f}, {1, 0, 0}, 0.1f, 0.36f, 6);
    Limb(mesh, {0.36f, FloorY + 1.15f, 0.0f}, {0, 1, 0}, 0.1f, 0.5f, 6);
    mesh.FixedColor = {0.3f, 0.52f, 0.26f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::CanyonSun(int)
{
    // Brighter than white: the sun shines whatever light falls on it (the lit colour is
    // clamped to white).
    return Disc({-3.0f, 4.6f, Far}, 5.0f, 28, {1.9f, 1.45f, 0.75f, 1.0f});
}

Mesh BackdropMeshes::HarbourWater(int)
{
    return Floor(FloorY - 0.55f, {0.09f, 0.2f, 0.34f, 1.0f});
}

Mesh BackdropMeshes::HarbourPier(int)
{
    // Planks across the pier with a gap between them, each its top and its front edge, on two
    // beams along its sides; it runs from under the buttons back past the ring.
    constexpr float Half = 2.6f;
    constexpr float Plank = 0.42f;
    constexpr float Gap = 0.07f;
    constexpr float Thickness = 0.08f;
    Mesh mesh;
    for (float front = 6.0f; front > -14.0f; front -= Plank + Gap)
    {
        const float back = front - Plank;
        Face(mesh, {-Half, FloorY, front}, {Half, FloorY, front}, {Half, FloorY, back}, {-Half, FloorY, back},
             {0, 1, 0});
        Face(mesh, {-Half, FloorY - Thickness, front}, {Half, FloorY - Thickness, front},
             {Half, FloorY, front}, {-Half, FloorY, front}, {0, 0, 1});
    }
    for (const float side : {-1.0f, 1.0f})
        Block(mesh, {side * (Half + 0.05f), FloorY - 0.5f, -4.0f}, {0.12f, 10.0f}, 1.0f, 0.42f);
    mesh.FixedColor = {0.42f, 0.32f, 0.24f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::Bollard(int)
{
    Mesh mesh;
    MeshBuilder::Cylinder(mesh, 0.13f, FloorY, FloorY + 0.36f, 10, -1);
    MeshBuilder::Cylinder(mesh, 0.19f, FloorY + 0.36f, FloorY + 0.44f, 10, -1);
    mesh.FixedColor = {0.2f, 0.22f, 0.27f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::HarbourShore(int)
{
    Mesh mesh;
    const float water = FloorY - 0.55f;
    Ridge<15>(mesh, Far + 4.0f, water,
              {9.0f, 10.5f, 8.0f, 6.0f, 4.0f, 2.6f, 2.0f, 1.6f, 2.2f, 3.4f, 5.0f, 7.5f, 9.5f, 8.5f, 10.0f});
    mesh.FixedColor = {0.1f, 0.13f, 0.24f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::HarbourLights(int)
{
    // Little warm squares along the shore's foot, brighter than white (they shine whatever
    // light falls on them), spaced unevenly as windows are.
    Mesh mesh;
    const float water = FloorY - 0.55f;
    for (int i = 0; i < 34; ++i)
    {
        const float x =
            -HalfWidth + 1.2f * static_cast<float>(i) + 0.5f * std::sin(static_cast<float>(i) * 2.3f);
        const float y = water + 0.5f + 0.9f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 1.7f));
        const float size = 0.16f + 0.06f * (0.5f + 0.5f * std::cos(static_cast<float>(i) * 3.1f));
        Face(mesh, {x - size, y - size, Far + 4.5f}, {x + size, y - size, Far + 4.5f},
             {x + size, y + size, Far + 4.5f}, {x - size, y + size, Far + 4.5f}, {0, 0, 1});
    }
    mesh.FixedColor = {2.2f, 1.7f, 0.8f, 1.0f};
    return mesh;
}

Mesh BackdropMeshes::Moon(int)
{
    return Disc({11.0f, 11.0f, Far}, 2.6f, 24, {1.8f, 1.8f, 1.6f, 1.0f});
}
