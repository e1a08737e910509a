#pragma once

#include "engine/core/MeshRenderer.h"

class Transform;

// A rope or cable drawn as a straight round segment from one transform to another, wherever
// they are when it is drawn, in its first material. Nothing simulates it.
class LineRenderer : public MeshRenderer
{
public:
    LineRenderer() : MeshRenderer("Line") {}

    Transform* From = nullptr;
    Transform* To = nullptr;
    float Width = 0.05f;
};
