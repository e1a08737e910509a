/*
 * Writes the given text to the countdown label, if one is set.
 */
#include "ui/UIBonusStateItem.h"

#include "engine/ui/Text.h"

void UIBonusStateItem::SetText(const std::string& text)
{
    if (TxtTime != nullptr)
        TxtTime->Value = text;
}
