#pragma once

#include <string>

#include "engine/core/Component.h"

class Text;

// The countdown of a running bonus.
class UIBonusStateItem : public Component
{
public:
    Text* TxtTime = nullptr;

    void SetText(const std::string& text);
};
