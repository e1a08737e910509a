/*
 * Starts the main scene's menus in a fixed order, then switches between the game and knitting
 * panels as the level manager reports a new view. It also puts floating messages at the middle of
 * the screen.
 */
#include "ui/MainSceneMenuTransition.h"

#include <glm/vec2.hpp>

#include "effects/FactoryEffect.h"
#include "engine/platform/Services.h"
#include "flow/CameraManager.h"
#include "flow/MainLevelManager.h"
#include "ui/MenuGame.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuKnitting.h"
#include "ui/MenuSettings.h"

namespace UI
{
void MainSceneMenuTransition::Initialize()
{
    MenuGame::Instance->Initialize();
    // Needs the game menu initialised first, since the refresh writes to its upgrade buttons.
    MenuGame::Instance->RefreshUpgrades();
    MenuSettings::Instance->Initialize();
    MenuKnitting::Instance->Initialize();
    if (MenuGlobals::Instance != nullptr)
        MenuGlobals::Instance->Initialize();
    auto* levels = LevelSystem::MainLevelManager::Instance;
    if (levels == nullptr)
        return;
    using eView = CameraSystem::CameraManager::eCameraView;
    // The knitting panel shows in the colours of the map being played.
    viewChanged = levels->onViewChanged.Subscribe([this](eView view) {
        // Every view other than knitting shares the game panel.
        if (view != eView::KNITTING)
        {
            Activate(GamePanel);
            return;
        }
        if (MenuKnitting::Instance != nullptr)
            MenuKnitting::Instance->RefreshColors();
        Activate(KnittingPanel);
    });
}

// Static, so it finds the canvas through Instance; both that and FactoryEffect must exist by the
// time of the call.
void MainSceneMenuTransition::ShowMessage(const std::string& text)
{
    const glm::vec2 middle = glm::vec2(Services::ScreenSize()) * 0.5f;
    FactoryEffect::Instance->UIText(*Instance->MainCanvas, {middle, 0.0f}, text);
}
} // namespace UI
