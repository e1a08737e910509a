#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include <glm/gtc/constants.hpp>

namespace
{
using Vertex = MeshLibrary::Vertex;
using Mesh = MeshLibrary::Mesh;

constexpr float Tau = glm::two_pi<float>();
// The band across a surface that shows each strand once: a hair inside [0, 1), so that no
// rounding at its edges carries a pixel round into the stripe at the other side.
constexpr float BandStart = 0.0001f;
constexpr float BandEnd = 0.9999f;

// The builders below add whole triangles, three vertices each, to Vertices; Weld then
// makes the list indexed.
void Quad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 na, glm::vec3 nb, glm::vec3 nc,
          glm::vec3 nd, int slot)
{
    mesh.Vertices.insert(mesh.Vertices.end(), {{a, na, slot}, {b, nb, slot}, {c, nc, slot},
                                               {a, na, slot}, {c, nc, slot}, {d, nd, slot}});
}

// Turns a list of whole triangles into shared vertices and indices: vertices equal in every
// member become one (the builders compute a shared corner with the same expression, so it
// comes out bit for bit the same).
void Weld(Mesh& mesh)
{
    using Key = std::array<float, 8>;
    std::map<Key, std::uint32_t> seen;
    std::vector<Vertex> unique;
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.Vertices.size());
    for (const Vertex& vertex : mesh.Vertices)
    {
        const Key key{vertex.Position.x, vertex.Position.y, vertex.Position.z, vertex.Normal.x,
                      vertex.Normal.y,   vertex.Normal.z,   static_cast<float>(vertex.Slot), vertex.Band};
        const auto [found, isNew] = seen.try_emplace(key, static_cast<std::uint32_t>(unique.size()));
        if (isNew)
            unique.push_back(vertex);
        indices.push_back(found->second);
    }
    mesh.Vertices = std::move(unique);
    mesh.Indices = std::move(indices);
}

// A closed cylinder about the Y axis, from y0 to y1.
void Cylinder(Mesh& mesh, float radius, float y0, float y1, int sides, int slot)
{
    for (int i = 0; i < sides; ++i)
    {
        const float a0 = Tau * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = Tau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 n0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 n1(std::cos(a1), 0.0f, std::sin(a1));
        Quad(mesh, n0 * radius + glm::vec3(0, y0, 0), n1 * radius + glm::vec3(0, y0, 0), n1 * radius + glm::vec3(0, y1, 0),
             n0 * radius + glm::vec3(0, y1, 0), n0, n1, n1, n0, slot);
        const glm::vec3 up(0, 1, 0);
        mesh.Vertices.insert(mesh.Vertices.end(), {{glm::vec3(0, y1, 0), up, slot},
                                                   {n0 * radius + glm::vec3(0, y1, 0), up, slot},
                                                   {n1 * radius + glm::vec3(0, y1, 0), up, slot},
                                                   {glm::vec3(0, y0, 0), -up, slot},
                                                   {n1 * radius + glm::vec3(0, y0, 0), -up, slot},
                                                   {n0 * radius + glm::vec3(0, y0, 0), -up, slot}});
    }
}

// Turns the mesh's vertices from `from` onwards so that its Y axis lies along `axis`.
void AlignY(Mesh& mesh, std::size_t from, glm::vec3 axis)
{
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 target = glm::normalize(axis);
    const glm::vec3 cross = glm::cross(y, target);
    const float dot = glm::dot(y, target);
    glm::mat3 rotation(1.0f);
    if (glm::length(cross) > 1e-6f)
    {
        const float angle = std::acos(std::clamp(dot, -1.0f, 1.0f));
        const glm::vec3 k = glm::normalize(cross);
        const glm::mat3 K(0, k.z, -k.y, -k.z, 0, k.x, k.y, -k.x, 0);
        rotation = glm::mat3(1.0f) + std::sin(angle) * K + (1.0f - std::cos(angle)) * K * K;
    }
    else if (dot < 0.0f)
    {
        rotation = glm::mat3(1, 0, 0, 0, -1, 0, 0, 0, -1);
    }
    for (std::size_t i = from; i < mesh.Vertices.size(); ++i)
    {
        mesh.Vertices[i].Position = rotation * mesh.Vertices[i].Position;
        mesh.Vertices[i].Normal = rotation * mesh.Vertices[i].Normal;
    }
}

// A tube of `sides` along a polyline.
void Tube(Mesh& mesh, const std::vector<glm::vec3>& path, float radius, int sides, int slot)
{
    for (std::size_t p = 0; p + 1 < path.size(); ++p)
    {
        const glm::vec3 axis = glm::normalize(path[p + 1] - path[p]);
        const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
        const glm::vec3 v = glm::cross(axis, u);
        for (int i = 0; i < sides; ++i)
        {
            const float a0 = Tau * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = Tau * static_cast<float>(i + 1) / static_cast<float>(sides);
            const glm::vec3 n0 = std::cos(a0) * u + std::sin(a0) * v;
            const glm::vec3 n1 = std::cos(a1) * u + std::sin(a1) * v;
            Quad(mesh, path[p] + n0 * radius, path[p] + n1 * radius, path[p + 1] + n1 * radius, path[p + 1] + n0 * radius, n0,
                 n1, n1, n0, slot);
        }
    }
}
} // namespace

const Mesh& MeshLibrary::Get(const std::string& name, int strands)
{
    for (const Entry& entry : cache)
    {
        if (entry.Strands == strands && entry.Name == name)
            return entry.Built;
    }
    cache.push_back({name, strands, Build(name, strands)});
    return cache.back().Built;
}

Mesh MeshLibrary::Segment(glm::vec3 a, glm::vec3 b, float radius, int slot)
{
    Mesh mesh;
    const float length = glm::distance(a, b);
    if (length < 1e-5f)
        return mesh;
    Cylinder(mesh, radius, 0.0f, length, 8, slot);
    AlignY(mesh, 0, b - a);
    for (Vertex& vertex : mesh.Vertices)
        vertex.Position += a;
    // Made every frame and drawn as plain triangles: indexed as it stands, not welded.
    mesh.Indices.resize(mesh.Vertices.size());
    std::iota(mesh.Indices.begin(), mesh.Indices.end(), 0u);
    return mesh;
}

Mesh MeshLibrary::Build(const std::string& name, int strands)
{
    Mesh mesh;
    const int count = std::max(strands, 1);
    if (name == "Reel")
    {
        // The wound coil in the rope's colour between two flanges.
        Cylinder(mesh, 0.24f, -0.28f, 0.28f, 20, 0);
        Cylinder(mesh, 0.34f, 0.28f, 0.34f, 20, -1);
        Cylinder(mesh, 0.34f, -0.34f, -0.28f, 20, -1);
        Cylinder(mesh, 0.07f, 0.34f, 0.42f, 10, -1);
        mesh.FixedColor = {0.78f, 0.72f, 0.62f, 1.0f};
    }
    else if (name == "RopeSegment" && count == 1)
    {
        // A rope of one strand is that strand, straight.
        Tube(mesh, {{0, 0, 0}, {0, 0.5f, 0}}, 0.07f, 6, 0);
    }
    else if (name == "RopeSegment")
    {
        // The strands twisted about the rope's axis a whole turn over its 0.5 length, so that
        // each runs on into the next segment's: one tube about the width of the bundle
        // (strands of 0.03, or 0.045 up to six of them, on a twist of 0.07), banded along
        // helices, one stripe per strand. Strand s is centred on the angle 2 pi (s / count + t) at height
        // 0.5 t; the band is the angle in turns less t, its stripes centred on s / count.
        const float radius = 0.07f + (count > 6 ? 0.03f : 0.045f) * 0.8f;
        constexpr int Rings = 12;
        constexpr int Sides = 16;
        const float centred = 0.5f / static_cast<float>(count);
        for (int ring = 0; ring < Rings; ++ring)
        {
            const float t0 = static_cast<float>(ring) / Rings;
            const float t1 = static_cast<float>(ring + 1) / Rings;
            for (int side = 0; side < Sides; ++side)
            {
                // Turns, up to a whole one at the seam (where the band comes round one higher).
                const float u0 = static_cast<float>(side) / Sides;
                const float u1 = static_cast<float>(side + 1) / Sides;
                const glm::vec3 n0(std::cos(u0 * Tau), 0.0f, std::sin(u0 * Tau));
                const glm::vec3 n1(std::cos(u1 * Tau), 0.0f, std::sin(u1 * Tau));
                const auto at = [&](const glm::vec3& n, float u, float t) {
                    // Kept positive, as the stripes repeat every whole band.
                    return Vertex{n * radius + glm::vec3(0.0f, 0.5f * t, 0.0f), n, 0, 2.0f + u - t + centred};
                };
                mesh.Vertices.insert(mesh.Vertices.end(), {at(n0, u0, t0), at(n1, u1, t0), at(n1, u1, t1),
                                                           at(n0, u0, t0), at(n1, u1, t1), at(n0, u0, t1)});
            }
        }
    }
    else if (name == "RollPart")
    {
        // A 60-degree sector of a coil about the X axis, banded across its width: one stripe
        // per strand side by side, whatever their number. Small on screen and many: three
        // facets make the arc.
        const float radius = 0.3f;
        const float halfWidth = 0.07f;
        for (int step = 0; step < 3; ++step)
        {
            const float a0 = glm::radians(20.0f * static_cast<float>(step));
            const float a1 = glm::radians(20.0f * static_cast<float>(step + 1));
            const glm::vec3 n0(0, std::cos(a0), std::sin(a0));
            const glm::vec3 n1(0, std::cos(a1), std::sin(a1));
            const glm::vec3 left(-halfWidth, 0, 0);
            const glm::vec3 right(halfWidth, 0, 0);
            mesh.Vertices.insert(mesh.Vertices.end(),
                                 {{left + n0 * radius, n0, 0, BandStart}, {right + n0 * radius, n0, 0, BandEnd},
                                  {right + n1 * radius, n1, 0, BandEnd}, {left + n0 * radius, n0, 0, BandStart},
                                  {right + n1 * radius, n1, 0, BandEnd}, {left + n1 * radius, n1, 0, BandStart}});
        }
    }
    else if (name == "RollCore" || name == "OutputReel")
    {
        const float length = name == "RollCore" ? 0.13f : 1.7f;
        Cylinder(mesh, name == "RollCore" ? 0.2f : 0.05f, -length / 2.0f, length / 2.0f, 12, -1);
        AlignY(mesh, 0, {1, 0, 0});
        mesh.FixedColor = name == "RollCore" ? glm::vec4(0.55f, 0.45f, 0.35f, 1) : glm::vec4(0.4f, 0.42f, 0.48f, 1);
    }
    else if (name == "MoneyPointNormal" || name == "MoneyPointDouble" || name == "UpgradeSpark")
    {
        Cylinder(mesh, name == "UpgradeSpark" ? 0.06f : 0.13f, -0.04f, 0.04f, 16, -1);
        AlignY(mesh, 0, {0, 0, 1});
        mesh.FixedColor = name == "MoneyPointDouble" ? glm::vec4(0.3f, 0.9f, 0.4f, 1) : glm::vec4(1.0f, 0.82f, 0.2f, 1);
    }
    else if (name == "UpgradeRing")
    {
        std::vector<glm::vec3> path;
        for (int step = 0; step <= 24; ++step)
        {
            const float angle = Tau * static_cast<float>(step) / 24.0f;
            path.emplace_back(std::cos(angle) * 0.45f, 0.0f, std::sin(angle) * 0.45f);
        }
        Tube(mesh, path, 0.035f, 6, -1);
        mesh.FixedColor = {1.0f, 0.85f, 0.3f, 1.0f};
    }
    else if (name == "KnitStitch")
    {
        // One knitted stitch: a short twisted rope bent into a V (two legs meeting at the
        // bottom), its strands twisted about each leg, facing +Z.
        const float twist = 0.022f;
        for (const float side : {-1.0f, 1.0f})
        {
            const glm::vec3 top(0.13f * side, 0.13f, 0.0f);
            const glm::vec3 bottom(0.0f, -0.13f, 0.02f);
            const glm::vec3 along = glm::normalize(bottom - top);
            const glm::vec3 across = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1)));
            const glm::vec3 out(0, 0, 1);
            for (int s = 0; s < count; ++s)
            {
                std::vector<glm::vec3> path;
                const float phase = Tau * static_cast<float>(s) / static_cast<float>(count);
                for (int step = 0; step <= 8; ++step)
                {
                    const float t = static_cast<float>(step) / 8.0f;
                    const float angle = phase + t * Tau;
                    // Bulging toward the viewer in the middle of the leg, as yarn does.
                    const glm::vec3 centre = top + (bottom - top) * t + out * (0.03f * std::sin(t * Tau * 0.5f));
                    path.push_back(centre + (across * std::cos(angle) + out * std::sin(angle)) * twist);
                }
                Tube(mesh, path, 0.034f, 6, s);
            }
        }
    }
    else if (name == "KnitGhost")
    {
        // Where a stitch will go: a faint flat V on the backing.
        for (const float side : {-1.0f, 1.0f})
        {
            const glm::vec3 top(0.13f * side, 0.13f, 0.0f);
            const glm::vec3 bottom(0.0f, -0.13f, 0.0f);
            Tube(mesh, {top, bottom}, 0.02f, 4, -1);
        }
        mesh.FixedColor = {0.86f, 0.84f, 0.8f, 1.0f};
    }
    else if (name == "KnitBacking")
    {
        // The card the piece is knitted over, in the XY plane facing +Z.
        Quad(mesh, {-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {0, 0, 1},
             {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, -1);
        mesh.FixedColor = {0.96f, 0.94f, 0.9f, 1.0f};
    }
    else if (name == "Needle")
    {
        // A knitting needle along Y: a shaft with a knob on top.
        Cylinder(mesh, 0.022f, -0.5f, 0.7f, 8, -1);
        Cylinder(mesh, 0.05f, 0.7f, 0.78f, 10, -1);
        mesh.FixedColor = {0.8f, 0.82f, 0.86f, 1.0f};
    }
    else if (name == "Coin")
    {
        Cylinder(mesh, 0.1f, -0.015f, 0.015f, 16, -1);
        AlignY(mesh, 0, {0, 0, 1});
        mesh.FixedColor = {1.0f, 0.84f, 0.2f, 1.0f};
    }
    else
    {
        Cylinder(mesh, 0.1f, -0.1f, 0.1f, 8, 0);
    }
    Weld(mesh);
    return mesh;
}
