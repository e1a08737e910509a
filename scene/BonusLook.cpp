/*
 * Holds one constant table of looks, read by bonus slot, and draws an entry's mark as text or as a
 * tinted sprite.
 */
#include "scene/BonusLook.h"

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "scene/UiBuilder.h"
#include "upgrades/BonusManager.h"

const BonusLook& BonusLook::Of(int slot)
{
    static const BonusLook looks[BonusManager::SlotCount] = {
        {nullptr, "MONEY", Color(0.3f, 0.75f, 0.35f, 1.0f)},
        {"BonusAutoClick", "AUTO", Color(0.95f, 0.55f, 0.15f, 1.0f)},
        {"BonusNewColor", "COLOR", Color(0.75f, 0.3f, 0.85f, 1.0f)},
        {"BonusSpeedUp", "SPEED", Color(0.2f, 0.6f, 0.95f, 1.0f)},
        {"BonusSpecialRope", "GOLD", Color(0.9f, 0.68f, 0.1f, 1.0f)},
    };
    // Rows follow slot order, so slot must be 0 to SlotCount - 1.
    return looks[slot];
}

void BonusLook::Mark(Transform& parent, glm::vec2 position, float size, Color color) const
{
    if (Icon == nullptr)
    {
        // A size of 50 gives an 80 by 50 box with 40-pixel text.
        UiBuilder::Label(parent, "TxtMark", position, {size * 1.6f, size}, "2X", size * 0.8f, color);
        return;
    }
    UiBuilder::Panel(parent, "ImgIcon", position, {size, size}, Color(1.0f), std::make_shared<Sprite>(Icon, color))
        .RaycastTarget = false;
}
