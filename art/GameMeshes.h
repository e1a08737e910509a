#pragma once

#include "engine/render/MeshLibrary.h"

// The game's meshes, by the names its templates give their mesh renderers: the reels and the
// ropes they twist, the rolls wound from them and the bar they wait on, the money points, the
// upgrade effect, the knitting view's stitches, backing and needle, and the backdrops of the
// later maps (BackdropMeshes). The one place they are registered: the display hands this
// library to its renderer, and the tests and benchmarks that draw go through the display or
// call it.
class GameMeshes
{
public:
    static MeshLibrary Library();
};
