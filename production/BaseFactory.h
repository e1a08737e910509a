#pragma once

#include "engine/core/Component.h"

// The common base of the game's factories: components that create objects from templates.
class BaseFactory : public Component
{
};
