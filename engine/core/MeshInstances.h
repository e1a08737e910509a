#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"

class GameObject;

// Copies of mesh renderers, drawn as the renderers looked when copied, with no object,
// component or material behind them: a pile of things that no longer change (the rolls
// waiting on a bar) costs one small record per copy and, each frame, only its drawing. The
// copies keep their pose relative to this object, so they move, turn and scale with it.
// They come in groups, one per source copied, and go oldest group first.
class MeshInstances : public Component
{
public:
    // One copy: a named mesh, its pose in this object's space, its strand colours.
    struct Copy
    {
        std::string MeshName;
        glm::mat4 Local{1.0f};
        std::array<Color, MeshRenderer::MaxStrands> Colors{};
        int Strands = 1;
        bool IsClosed = false;
    };

    // Copies every active mesh renderer on `source` and below it (line renderers aside,
    // whose shape follows their ends), posed relative to this object as they are now: one
    // new group, the newest.
    void AddGroup(const GameObject& source);
    // Drops the oldest group; nothing when there is none.
    void DropOldestGroup();
    void Clear();
    int GroupCount() const { return static_cast<int>(groupSizes.size()); }
    // Every copy, oldest group first.
    const std::vector<Copy>& Copies() const { return copies; }

private:
    std::vector<Copy> copies;
    // Copies per group, oldest first.
    std::vector<std::size_t> groupSizes;
};
