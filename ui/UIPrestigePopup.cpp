#include "ui/UIPrestigePopup.h"

#include <cstdio>
#include <string>

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "flow/PrestigeManager.h"

namespace
{
// "x1.30": a factor as the labels show it.
std::string Factor(double factor)
{
    char text[32];
    std::snprintf(text, sizeof text, "x%.2f", factor);
    return text;
}
} // namespace

std::string UIPrestigePopup::SpoolsText(int spools)
{
    std::string text = "+";
    text += std::to_string(spools);
    text += spools == 1 ? " GOLDEN SPOOL" : " GOLDEN SPOOLS";
    return text;
}

void UIPrestigePopup::Initialize()
{
    const PrestigeManager& prestige = *PrestigeManager::Instance;
    const int gives = prestige.WouldGive();
    if (TxtGives != nullptr)
        TxtGives->Value = SpoolsText(gives);
    if (TxtBonus != nullptr)
        TxtBonus->Value = "EVERY GAIN " + Factor(prestige.BonusAfterReset()) + " (NOW " + Factor(prestige.Bonus()) + ")";
    // The maps after the first, by their names: locked again.
    std::string maps;
    for (int map = 1; map < Utility::PrefUtility::MapCount; ++map)
    {
        const char* joint = map == 1 ? "" : (map + 1 == Utility::PrefUtility::MapCount ? " AND " : ", ");
        maps += joint + GameConfigManager::Instance->MapName(map);
    }
    if (TxtLocked != nullptr)
        TxtLocked->Value = maps + " LOCKED AGAIN,";
}

void UIPrestigePopup::OnClick_PrestigeConfirm()
{
    // A reset that cannot be made now (the money it counted is gone) leaves nothing to confirm.
    if (!PrestigeManager::Instance->Reset())
        SelfDestroy();
}

void UIPrestigePopup::SelfDestroy()
{
    GetScene().Destroy(GetGameObject());
}
