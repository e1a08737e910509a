/*
 * Appends triangles to a mesh's vertex list and leaves its indices alone. Cylinder and Tube step
 * round a circle and hand their side walls to Quad, while AlignY turns whatever the mesh already
 * holds. A shape is therefore built upright about Y first, turned next and moved to its place
 * last.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace
{
constexpr float Tau = glm::two_pi<float>();
} // namespace

void MeshBuilder::Quad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 na, glm::vec3 nb,
                       glm::vec3 nc, glm::vec3 nd, int slot)
{
    mesh.Vertices.insert(mesh.Vertices.end(), {{a, na, slot}, {b, nb, slot}, {c, nc, slot},
                                               {a, na, slot}, {c, nc, slot}, {d, nd, slot}});
}

void MeshBuilder::Cylinder(Mesh& mesh, float radius, float y0, float y1, int sides, int slot)
{
    for (int i = 0; i < sides; ++i)
    {
        const float a0 = Tau * static_cast<float>(i) / static_cast<float>(sides);
        // The same expression as a0 with i + 1, so side 2's end angle is bit for bit side 3's
        // start angle and their shared corners can be welded.
        const float a1 = Tau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 n0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 n1(std::cos(a1), 0.0f, std::sin(a1));
        Quad(mesh, n0 * radius + glm::vec3(0, y0, 0), n1 * radius + glm::vec3(0, y0, 0), n1 * radius + glm::vec3(0, y1, 0),
             n0 * radius + glm::vec3(0, y1, 0), n0, n1, n1, n0, slot);
        const glm::vec3 up(0, 1, 0);
        // One triangle of each cap, fanned from the centre. The bottom one takes n1 before n0,
        // because it is seen from below and would otherwise wind the wrong way.
        mesh.Vertices.insert(mesh.Vertices.end(), {{glm::vec3(0, y1, 0), up, slot},
                                                   {n0 * radius + glm::vec3(0, y1, 0), up, slot},
                                                   {n1 * radius + glm::vec3(0, y1, 0), up, slot},
                                                   {glm::vec3(0, y0, 0), -up, slot},
                                                   {n1 * radius + glm::vec3(0, y0, 0), -up, slot},
                                                   {n0 * radius + glm::vec3(0, y0, 0), -up, slot}});
    }
}

void MeshBuilder::Tube(Mesh& mesh, const std::vector<glm::vec3>& path, float radius, int sides, int slot)
{
    // Writing p + 1 < size keeps an empty path from wrapping the unsigned count; fewer than two
    // points add nothing. Neighbouring points must differ, since a zero step has no direction to
    // normalise.
    for (std::size_t p = 0; p + 1 < path.size(); ++p)
    {
        const glm::vec3 axis = glm::normalize(path[p + 1] - path[p]);
        // The helper must not be near parallel to the axis, or the cross product shrinks towards
        // zero. A vertical axis (0, 1, 0) takes X instead, giving u = (0, 0, -1) and v = (-1, 0,
        // 0).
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

void MeshBuilder::AlignY(Mesh& mesh, glm::vec3 axis)
{
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 target = glm::normalize(axis);
    const glm::vec3 cross = glm::cross(y, target);
    const float dot = glm::dot(y, target);
    glm::mat3 rotation(1.0f);
    if (glm::length(cross) > 1e-6f)
    {
        // Rounding can push the dot product just past 1, where acos gives NaN.
        const float angle = std::acos(std::clamp(dot, -1.0f, 1.0f));
        const glm::vec3 k = glm::normalize(cross);
        // The cross-product matrix of k, listed by columns as glm stores it, for Rodrigues'
        // formula. For the axis (1, 0, 0), k is (0, 0, -1) and the angle a quarter turn, which
        // carries (0, 1, 0) to (1, 0, 0).
        const glm::mat3 K(0, k.z, -k.y, -k.z, 0, k.x, k.y, -k.x, 0);
        rotation = glm::mat3(1.0f) + std::sin(angle) * K + (1.0f - std::cos(angle)) * K * K;
    }
    else if (dot < 0.0f)
    {
        // Straight down leaves no unique turning axis, so this is a half turn about X. Negating Y
        // alone would mirror the mesh and reverse its winding.
        rotation = glm::mat3(1, 0, 0, 0, -1, 0, 0, 0, -1);
    }
    for (MeshLibrary::Vertex& vertex : mesh.Vertices)
    {
        vertex.Position = rotation * vertex.Position;
        vertex.Normal = rotation * vertex.Normal;
    }
}
