#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class KnitPoint;
class Material;

// A knitted item: its points in knitting order (its KnitPoint children) and the index of the
// next one to knit. Knitted points are shown, the others hidden.
class KnitItem : public Component
{
public:
    std::vector<KnitPoint*> MPoints;
    // The next point to knit, 0 to the number of points.
    int CurrentIndex = 0;

    // Collects the points (this object and its active descendants, depth first) and hides them.
    void Initialize();
    // Knits the next point with `materials`; nothing once every point is knitted.
    void Knit(const std::vector<std::shared_ptr<Material>>& materials);
    // Un-knits the last knitted point, if any.
    void Unknit();
    // Hides every point: a fresh piece.
    void Restart();
    bool IsComplete() const;
    // The next point's world position; the last point's once every point is knitted.
    glm::vec3 GetCurrentPosition() const;
};
