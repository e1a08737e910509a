#include "art/GameMeshes.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "art/BackdropMeshes.h"
#include "engine/render/MeshBuilder.h"

namespace
{
using Mesh = MeshLibrary::Mesh;
using Vertex = MeshLibrary::Vertex;

constexpr float Tau = glm::two_pi<float>();

// The wound coil in the rope's colour between two flanges.
Mesh Reel(int)
{
    Mesh mesh;
    MeshBuilder::Cylinder(mesh, 0.24f, -0.28f, 0.28f, 20, 0);
    MeshBuilder::Cylinder(mesh, 0.34f, 0.28f, 0.34f, 20, -1);
    MeshBuilder::Cylinder(mesh, 0.34f, -0.34f, -0.28f, 20, -1);
    MeshBuilder::Cylinder(mesh, 0.07f, 0.34f, 0.42f, 10, -1);
    mesh.FixedColor = {0.78f, 0.72f, 0.62f, 1.0f};
    return mesh;
}

// A 0.5 length of twisted rope along Y. A rope of one strand is that strand, straight.
// Otherwise the strands twist about the rope's axis a whole turn over the length, so that
// each runs on into the next segment's: one tube about the width of the bundle (strands of
// 0.03, or 0.045 up to six of them, on a twist of 0.07), banded along helices, one stripe per
// strand. Strand s is centred on the angle 2 pi (s / count + t) at height 0.5 t; the band is
// the angle in turns less t, its stripes centred on s / count.
Mesh RopeSegment(int count)
{
    Mesh mesh;
    if (count == 1)
    {
        MeshBuilder::Tube(mesh, {{0, 0, 0}, {0, 0.5f, 0}}, 0.07f, 6, 0);
        return mesh;
    }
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
    return mesh;
}

// A 60-degree sector of a coil about the X axis, banded across its width: one stripe per
// strand side by side, whatever their number. Small on screen and many: three facets make the
// arc.
Mesh RollPart(int)
{
    Mesh mesh;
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
        constexpr float Start = MeshLibrary::BandStart;
        constexpr float End = MeshLibrary::BandEnd;
        mesh.Vertices.insert(mesh.Vertices.end(),
                             {{left + n0 * radius, n0, 0, Start}, {right + n0 * radius, n0, 0, End},
                              {right + n1 * radius, n1, 0, End}, {left + n0 * radius, n0, 0, Start},
                              {right + n1 * radius, n1, 0, End}, {left + n1 * radius, n1, 0, Start}});
    }
    return mesh;
}

// A closed cylinder along X, centred, in a colour of its own: a roll's core, the bar the rolls
// wait on.
MeshLibrary::Builder Rod(float radius, float length, glm::vec4 color)
{
    return [=](int) {
        Mesh mesh;
        MeshBuilder::Cylinder(mesh, radius, -length / 2.0f, length / 2.0f, 12, -1);
        MeshBuilder::AlignY(mesh, {1, 0, 0});
        mesh.FixedColor = color;
        return mesh;
    };
}

// A flat disc facing Z, in a colour of its own: a money point, an upgrade's spark.
MeshLibrary::Builder Disc(float radius, glm::vec4 color)
{
    return [=](int) {
        Mesh mesh;
        MeshBuilder::Cylinder(mesh, radius, -0.04f, 0.04f, 16, -1);
        MeshBuilder::AlignY(mesh, {0, 0, 1});
        mesh.FixedColor = color;
        return mesh;
    };
}

// The ring an income upgrade sends round the line, flat in the XZ plane.
Mesh UpgradeRing(int)
{
    Mesh mesh;
    std::vector<glm::vec3> path;
    for (int step = 0; step <= 24; ++step)
    {
        const float angle = Tau * static_cast<float>(step) / 24.0f;
        path.emplace_back(std::cos(angle) * 0.45f, 0.0f, std::sin(angle) * 0.45f);
    }
    MeshBuilder::Tube(mesh, path, 0.035f, 6, -1);
    mesh.FixedColor = {1.0f, 0.85f, 0.3f, 1.0f};
    return mesh;
}

// One knitted stitch: a short twisted rope bent into a V (two legs meeting at the bottom), its
// strands twisted about each leg, facing +Z.
Mesh KnitStitch(int count)
{
    Mesh mesh;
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
            MeshBuilder::Tube(mesh, path, 0.034f, 6, s);
        }
    }
    return mesh;
}

// Where a stitch will go: a faint flat V on the backing.
Mesh KnitGhost(int)
{
    Mesh mesh;
    for (const float side : {-1.0f, 1.0f})
    {
        const glm::vec3 top(0.13f * side, 0.13f, 0.0f);
        const glm::vec3 bottom(0.0f, -0.13f, 0.0f);
        MeshBuilder::Tube(mesh, {top, bottom}, 0.02f, 4, -1);
    }
    mesh.FixedColor = {0.86f, 0.84f, 0.8f, 1.0f};
    return mesh;
}

// The card the piece is knitted over, in the XY plane facing +Z.
Mesh KnitBacking(int)
{
    Mesh mesh;
    const glm::vec3 facing(0, 0, 1);
    MeshBuilder::Quad(mesh, {-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, facing,
                      facing, facing, facing, -1);
    mesh.FixedColor = {0.96f, 0.94f, 0.9f, 1.0f};
    return mesh;
}

// A knitting needle along Y: a shaft with a knob on top.
Mesh Needle(int)
{
    Mesh mesh;
    MeshBuilder::Cylinder(mesh, 0.022f, -0.5f, 0.7f, 8, -1);
    MeshBuilder::Cylinder(mesh, 0.05f, 0.7f, 0.78f, 10, -1);
    mesh.FixedColor = {0.8f, 0.82f, 0.86f, 1.0f};
    return mesh;
}

// A backdrop mesh, lit at its vertices: the places behind the line cover most of the view,
// and their flat faces look the same lit so at a fraction of the cost to fill.
MeshLibrary::Builder Backdrop(Mesh (*builder)(int))
{
    return [builder](int strands) {
        Mesh mesh = builder(strands);
        mesh.Lighting = MeshLibrary::Shading::PerVertex;
        return mesh;
    };
}
} // namespace

MeshLibrary GameMeshes::Library()
{
    MeshLibrary library;
    library.Register("Reel", Reel);
    library.Register("RopeSegment", RopeSegment);
    library.Register("RollPart", RollPart);
    library.Register("RollCore", Rod(0.2f, 0.13f, {0.55f, 0.45f, 0.35f, 1.0f}));
    library.Register("OutputReel", Rod(0.05f, 1.7f, {0.4f, 0.42f, 0.48f, 1.0f}));
    library.Register("MoneyPointNormal", Disc(0.13f, {1.0f, 0.82f, 0.2f, 1.0f}));
    library.Register("MoneyPointDouble", Disc(0.13f, {0.3f, 0.9f, 0.4f, 1.0f}));
    library.Register("UpgradeSpark", Disc(0.06f, {1.0f, 0.82f, 0.2f, 1.0f}));
    library.Register("UpgradeRing", UpgradeRing);
    library.Register("KnitStitch", KnitStitch);
    library.Register("KnitGhost", KnitGhost);
    library.Register("KnitBacking", KnitBacking);
    library.Register("Needle", Needle);
    library.Register("CanyonGround", Backdrop(BackdropMeshes::CanyonGround));
    library.Register("CanyonMesas", Backdrop(BackdropMeshes::CanyonMesas));
    library.Register("CanyonButtes", Backdrop(BackdropMeshes::CanyonButtes));
    library.Register("Cactus", Backdrop(BackdropMeshes::Cactus));
    library.Register("CanyonSun", Backdrop(BackdropMeshes::CanyonSun));
    library.Register("HarbourWater", Backdrop(BackdropMeshes::HarbourWater));
    library.Register("HarbourPier", Backdrop(BackdropMeshes::HarbourPier));
    library.Register("Bollard", Backdrop(BackdropMeshes::Bollard));
    library.Register("HarbourShore", Backdrop(BackdropMeshes::HarbourShore));
    library.Register("HarbourLights", Backdrop(BackdropMeshes::HarbourLights));
    library.Register("Moon", Backdrop(BackdropMeshes::Moon));
    return library;
}
