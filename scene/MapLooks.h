#pragma once

class Camera;
class Transform;

// Each map's place: its sky, its light and the backdrop its line stands in. The look is built
// under the map's rope system, so it shows exactly while that system is active: its
// environment is then the place of the camera that shows the line.
class MapLooks
{
public:
    // Adds map `map`'s look under `system`, the rope system's transform, its environment seen
    // through `camera`: for map 1 a canyon at sunset, for map 2 a harbour at night. Map 0 (and
    // any other) keeps the plain sky and default light of a camera with no environment, and
    // gets nothing.
    static void Build(Transform& system, int map, Camera& camera);
};