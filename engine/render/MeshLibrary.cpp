#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/platform/Log.h"
#include "engine/render/MeshBuilder.h"

namespace
{
using Vertex = MeshLibrary::Vertex;
using Mesh = MeshLibrary::Mesh;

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
} // namespace

const Mesh& MeshLibrary::Get(const std::string& name, int strands)
{
    const auto key = std::pair(name, strands);
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    Mesh mesh;
    if (const Builder* builder = builders.Find(name))
    {
        mesh = (*builder)(std::max(strands, 1));
        Weld(mesh);
    }
    else if (reportedUnknown.insert(name).second)
    {
        Log::Error("No mesh is registered as " + Log::Quoted(name) + "; nothing is drawn for it");
    }
    return built.emplace(key, std::move(mesh)).first->second;
}

Mesh MeshLibrary::Segment(glm::vec3 a, glm::vec3 b, float radius, int slot)
{
    Mesh mesh;
    const float length = glm::distance(a, b);
    if (length < 1e-5f)
        return mesh;
    MeshBuilder::Cylinder(mesh, radius, 0.0f, length, 8, slot);
    MeshBuilder::AlignY(mesh, b - a);
    for (Vertex& vertex : mesh.Vertices)
        vertex.Position += a;
    // Made every frame and drawn as plain triangles: indexed as it stands, not welded.
    mesh.Indices.resize(mesh.Vertices.size());
    std::iota(mesh.Indices.begin(), mesh.Indices.end(), 0u);
    return mesh;
}
