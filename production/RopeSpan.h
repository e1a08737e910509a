#pragma once

#include "engine/core/Component.h"

class Transform;

// The rope between a reel's two tips, drawn as a straight segment from one to the other.
// Nothing simulates it: the tips move (the ring turns them, a merge pulls the bottom one in)
// and the segment follows wherever they are when it is drawn.
class RopeSpan : public Component
{
public:
    Transform* From = nullptr;
    Transform* To = nullptr;
};
