#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class GameObject;
class Image;
class Text;

// One upgrade button: shows the price of the next step, greys out when it cannot be bought,
// shows an advertisement badge a second after the free variant becomes possible, reads "MAX"
// when no step is left. The menu sets price and status; a press raises the paid or the
// advertisement callback as the status says.
//
// A press's one path: Btn's click -> OnClick_Upgrade (bound by this item at its Start) ->
// onClick or onAdClick (filled by MenuGame::Initialize with the menu's OnClick_ handlers) ->
// the menu's upgrades observer (the UpgradeManager, which registers itself).
class UIUpgradeItem : public Component
{
public:
    enum class eStatus
    {
        NONE = 0,
        READY = 1,
        LOCKED = 2,
        LOCKED_AD_ENABLED = 3,
        MAX = 4,
    };
    using OnClick = std::function<void()>;

    static constexpr float AdsBadgeDelay = 1.0f;

    Button* Btn = nullptr;
    Image* ImgIcon = nullptr;
    Text* TxtName = nullptr;
    Text* TxtPrice = nullptr;
    GameObject* ObjDeactive = nullptr;
    GameObject* ObjAds = nullptr;
    eStatus Status = eStatus::NONE;
    Event<> onClick;
    Event<> onAdClick;

    // Replaces whatever the two events held by exactly these callbacks.
    void Initialize(OnClick paid, OnClick advertisement);
    // The price of the next step; shown unless the status is MAX.
    void SetPrice(double price);
    // Setting the status it already has changes nothing (a badge delay runs on).
    void SetStatus(eStatus status);
    // Btn's click.
    void OnClick_Upgrade();

    bool IsAdsBadgeShown() const;

protected:
    void Start() override;

private:
    void RefreshPriceLabel();
    Routine IActivateAds();

    double price = 0.0;
};
