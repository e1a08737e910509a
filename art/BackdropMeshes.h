#pragma once

#include "engine/render/MeshLibrary.h"

// The places the later maps' lines stand in, as a few large, cheap meshes each in a colour of
// its own: a sunset canyon and a harbour at night. They are made in the rope system's space
// (the ring's centre at the origin, the camera on +Z looking back down -Z), so each is drawn
// from an object at the system's origin; the ones placed several times (a cactus, a bollard)
// stand on the floor from an object at the line's height (y 0). Everything stays within 21
// of the line's axis, where the knitting view (40 to the side) never looks. GameMeshes
// registers them by name.
class BackdropMeshes
{
public:
    using Mesh = MeshLibrary::Mesh;

    // The canyon: the sand the ring stands on, far mesas along the horizon, nearer buttes at
    // the sides, one saguaro cactus (placed several times) and the low sun behind the mesas.
    static Mesh CanyonGround(int strands);
    static Mesh CanyonMesas(int strands);
    static Mesh CanyonButtes(int strands);
    static Mesh Cactus(int strands);
    static Mesh CanyonSun(int strands);

    // The harbour: the water, the plank pier the ring stands on, one mooring bollard (placed
    // along the pier), the far shore's hills with the town's lights at their foot, the moon.
    static Mesh HarbourWater(int strands);
    static Mesh HarbourPier(int strands);
    static Mesh Bollard(int strands);
    static Mesh HarbourShore(int strands);
    static Mesh HarbourLights(int strands);
    static Mesh Moon(int strands);
};
