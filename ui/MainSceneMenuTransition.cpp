/*
 * Floats message text from the screen's centre through FactoryEffect; ShowMessage is static and
 * needs Instance, its canvas and the effect factory in place.
 */
#include "ui/MainSceneMenuTransition.h"

#include <glm/vec2.hpp>

#include "effects/FactoryEffect.h"
#include "engine/platform/Services.h"

namespace UI
{
void MainSceneMenuTransition::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void MainSceneMenuTransition::ShowMessage(const std::string& text)
{
    const glm::vec2 middle = glm::vec2(Services::ScreenSize()) * 0.5f;
    FactoryEffect::Instance->UIText(*Instance->MainCanvas, {middle, 0.0f}, text);
}
} // namespace UI
