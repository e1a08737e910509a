#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "ui/MenuTransition.h"

class GameObject;
class Transform;

namespace UI
{
// The panels of the main scene; also names the main canvas, under which screen messages
// ("AD IS NOT READY!") are created, and starts the main scene's menus. Shows the first panel
// on its first frame.
class MainSceneMenuTransition : public SceneSingleton<MainSceneMenuTransition, MenuTransition>
{
public:
    // The panels, by their place in Panels.
    static constexpr int GamePanel = 0;
    static constexpr int KnittingPanel = 1;

    GameObject* ObjGlobals = nullptr;
    Transform* MainCanvas = nullptr;

    // The menus' step of the start-up sequence, once every manager is initialised: the game
    // menu and its first refresh, the settings, the knitting menu; from then on the panels
    // follow the view the level manager switches to.
    void Initialize();
    // A floating text rising from the centre of the screen, under the main canvas: the
    // player's messages ("AD IS NOT READY!", a sale's "+$").
    static void ShowMessage(const std::string& text);

protected:
    void Start() override { Activate(0); }

private:
    Subscription viewChanged;
};
} // namespace UI
