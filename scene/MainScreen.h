#pragma once

#include <memory>

#include "scene/PressTargets.h"
#include "scene/RopeSystemBuilder.h"

class AudioClip;
class IMoneyObserver;
class Scene;
class Transform;

// Builds the main canvas: a portrait screen of 540 x 960 logical pixels with two panels, the
// line's (the play area, the line's labels, the sell buttons, the upgrade, bonus and panel
// buttons, the my-ropes panel) and the knitting mode's, and over both the header, the
// settings panel and the coin flow, bound to the menus' handlers. The bottom 50 pixels stay
// free for the banner.
class MainScreen
{
public:
    static constexpr float BannerHeight = 50.0f;

    struct Built
    {
        RopeSystemBuilder::Labels LineLabels;
        Transform* Canvas = nullptr;
        // The header, which shows the money.
        IMoneyObserver* MoneyDisplay = nullptr;
        PressTargets Targets;
    };

    // `audioSources` holds the sources the sound switch turns on and off; the knitting panel
    // has `knittingColours` colour buttons.
    static Built Build(Scene& scene, std::shared_ptr<const AudioClip> click, Transform& audioSources,
                       int knittingColours);
};
