#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/NameRegistry.h"

// The meshes mesh renderers name, each made in code by a builder that the game registers
// under its name at start (the engine knows no mesh of its own but the segment between two
// points): an indexed list of triangles (vertices shared between the triangles that meet at
// them, so each is transformed once). A vertex carries the material slot it is drawn with:
// slot i takes the renderer's i-th material (one strand of a twisted rope or a roll part
// each); slot -1 a fixed colour of the mesh's own. A banded vertex instead carries its place
// on a banded surface (0 or more): each whole band is split into as many equal stripes as the
// renderer has materials, one per strand in its colour, and the stripes start over at every
// whole band, so one surface shows any number of strands, side by side or wound round it.
// Triangles wind clockwise as seen from the side their normals face (the outside of a closed
// mesh).
class MeshLibrary
{
public:
    // Band of a vertex that is not on a banded surface.
    static constexpr float NoBand = -1.0f;
    // The band across a surface that shows each strand once: a hair inside [0, 1), so that no
    // rounding at its edges carries a pixel round into the stripe at the other side.
    static constexpr float BandStart = 0.0001f;
    static constexpr float BandEnd = 0.9999f;

    struct Vertex
    {
        glm::vec3 Position;
        glm::vec3 Normal;
        int Slot;
        float Band = NoBand;
    };
    // How a mesh is lit. PerPixel works the light out at every pixel (what small, curved
    // meshes need to keep their shine); PerVertex works it out at the vertices and blends it
    // across each triangle, far cheaper to fill on a software renderer: for large, flat
    // meshes whose light hardly changes across a face. A per-vertex mesh has no banded
    // vertices: its bands are not read.
    enum class Shading
    {
        PerPixel,
        PerVertex,
    };

    struct Mesh
    {
        std::vector<Vertex> Vertices;
        // Three to a triangle.
        std::vector<std::uint32_t> Indices;
        glm::vec4 FixedColor{0.6f, 0.6f, 0.65f, 1.0f};
        Shading Lighting = Shading::PerPixel;
    };
    // Makes a mesh for a renderer of `strands` material slots (1 or more) as whole triangles,
    // three vertices each, its Indices left empty (MeshBuilder's shapes): the library welds
    // them into shared vertices.
    using Builder = std::function<Mesh(int strands)>;

    // Makes `builder` the mesh called `name`, in place of any registered before under it.
    void Register(std::string name, Builder builder) { builders.Register(std::move(name), std::move(builder)); }
    bool IsRegistered(const std::string& name) const { return builders.IsRegistered(name); }
    // Every registered name, in order.
    std::vector<std::string> Names() const { return builders.Names(); }

    // The mesh of that name for a renderer with `strands` material slots, built the first time
    // it is asked for and kept (the reference stays valid for the library's life). A name
    // nobody registered gets an empty mesh, which draws nothing, and one error line, the
    // first time it is asked for.
    const Mesh& Get(const std::string& name, int strands);
    // A round segment from a to b (a rope between two points), as plain triangles.
    static Mesh Segment(glm::vec3 a, glm::vec3 b, float radius, int slot);

private:
    NameRegistry<Builder> builders;
    // By name and strand count.
    std::map<std::pair<std::string, int>, Mesh> built;
    std::set<std::string, std::less<>> reportedUnknown;
};
