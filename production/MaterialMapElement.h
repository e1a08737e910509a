#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class Material;

// One entry of a template's material map: which strand's material a mesh slot shows.
struct MaterialMapElement
{
    // Position, in the list of strand materials, of the material this slot shows.
    int MapIndex = 0;

    // The slot materials for `materials` (one per strand, in ring order): one slot per
    // strand; slot j shows the strand named by map entry j, or strand j itself when the map
    // has no entry j (an empty map, or a rope with more strands than its template maps) or
    // the entry names no strand.
    static std::vector<std::shared_ptr<Material>> Apply(const std::vector<MaterialMapElement>& map,
                                                        const std::vector<std::shared_ptr<Material>>& materials)
    {
        std::vector<std::shared_ptr<Material>> slots;
        Apply(map, materials, slots);
        return slots;
    }
    // The same into `slots`, reusing its storage: a part wound again allocates nothing.
    // `slots` must not be `materials`.
    static void Apply(const std::vector<MaterialMapElement>& map,
                      const std::vector<std::shared_ptr<Material>>& materials,
                      std::vector<std::shared_ptr<Material>>& slots)
    {
        slots.resize(materials.size());
        for (std::size_t j = 0; j < materials.size(); ++j)
        {
            const bool mapped = j < map.size() && map[j].MapIndex >= 0 &&
                                static_cast<std::size_t>(map[j].MapIndex) < materials.size();
            slots[j] = materials[mapped ? static_cast<std::size_t>(map[j].MapIndex) : j];
        }
    }
};
