#include "ui/MainSceneMenuTransition.h"

#include <glm/vec2.hpp>

#include "effects/FactoryEffect.h"
#include "engine/platform/Services.h"
#include "knitting/MenuKnitting.h"
#include "ui/MenuGame.h"
#include "ui/MenuSettings.h"

namespace UI
{
void MainSceneMenuTransition::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void MainSceneMenuTransition::Initialize()
{
    MenuGame::Instance->Initialize();
    MenuGame::Instance->RefreshUpgrades();
    MenuSettings::Instance->Initialize();
    MenuKnitting::Instance->Initialize();
}

void MainSceneMenuTransition::ShowMessage(const std::string& text)
{
    const glm::vec2 middle = glm::vec2(Services::ScreenSize()) * 0.5f;
    FactoryEffect::Instance->UIText(*Instance->MainCanvas, {middle, 0.0f}, text);
}
} // namespace UI
