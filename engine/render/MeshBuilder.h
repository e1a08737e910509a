#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshLibrary.h"

// The shapes a mesh is made of, each added to the mesh as whole triangles (three vertices
// apiece, wound clockwise as seen from the side their normals face) in one material slot
// (MeshLibrary::Vertex::Slot). MeshLibrary welds a registered mesh's triangles into shared
// vertices, so a builder repeats a shared corner freely, as long as it computes it with the
// same expression each time (the weld merges equal bits only).
class MeshBuilder
{
public:
    using Mesh = MeshLibrary::Mesh;

    // The quad a b c d (in that order round its edge), as the triangles a b c and a c d, with
    // each corner's normal.
    static void Quad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 na, glm::vec3 nb,
                     glm::vec3 nc, glm::vec3 nd, int slot);
    // A closed cylinder of `sides` about the Y axis, from y0 to y1.
    static void Cylinder(Mesh& mesh, float radius, float y0, float y1, int sides, int slot);
    // A tube of `sides` along a polyline, open at its ends.
    static void Tube(Mesh& mesh, const std::vector<glm::vec3>& path, float radius, int sides, int slot);
    // Turns the whole mesh so that its Y axis lies along `axis`.
    static void AlignY(Mesh& mesh, glm::vec3 axis);
};
