#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// The meshes the game's templates name, made in code, each an indexed list of triangles
// (vertices shared between the triangles that meet at them, so each is transformed once). A
// vertex carries the material slot it is drawn with: slot i takes the renderer's i-th
// material (one strand of a twisted rope or a roll part each); slot -1 a fixed colour of the
// mesh's own. A banded vertex instead carries its place on a banded surface (0 or more): each
// whole band is split into as many equal stripes as the renderer has materials, one per
// strand in its colour, and the stripes start over at every whole band, so one surface shows
// any number of strands, side by side or wound round it. Triangles wind clockwise as
// seen from the side their normals face (the outside of a closed mesh).
class MeshLibrary
{
public:
    // Band of a vertex that is not on a banded surface.
    static constexpr float NoBand = -1.0f;

    struct Vertex
    {
        glm::vec3 Position;
        glm::vec3 Normal;
        int Slot;
        float Band = NoBand;
    };
    struct Mesh
    {
        std::vector<Vertex> Vertices;
        // Three to a triangle.
        std::vector<std::uint32_t> Indices;
        glm::vec4 FixedColor{0.6f, 0.6f, 0.65f, 1.0f};
    };

    // The mesh of that name for a renderer with `strands` material slots; cached.
    const Mesh& Get(const std::string& name, int strands);
    // A round segment from a to b (a rope between two points).
    static Mesh Segment(glm::vec3 a, glm::vec3 b, float radius, int slot);

private:
    static Mesh Build(const std::string& name, int strands);

    struct Entry
    {
        std::string Name;
        int Strands;
        Mesh Built;
    };
    std::vector<Entry> cache;
};
