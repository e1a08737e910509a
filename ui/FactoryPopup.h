#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effects/IPopupRequests.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"

class GameObject;
class Transform;

// Creates the popups in the middle of the screen and remembers the last one, so that the
// schedulers can ask whether a popup is open and how long ago the last one appeared. It
// answers the game's logic, which asks for popups and messages without naming the menus.
class FactoryPopup : public SceneSingleton<FactoryPopup>, public IPopupRequests
{
public:
    // The scene's one FactoryPopup, not the IPopupRequests it also answers as.
    using SceneSingleton<FactoryPopup>::Instance;

    Transform* MainCanvas = nullptr;
    Template PrfExtraRopeAfterMergePopup;
    Template Prf2xMoneyFirstOfferPopup;
    Template PrfAutoClickFirstOfferPopup;
    Template Prf2xSpeedFirstOfferPopup;
    Template PrfSpecialRopeAddFirstOfferPopup;
    Template PrfRateUs;
    Template PrfOfflineEarnings;
    Template PrfPrestige;
    Ref<GameObject> LastPopup;
    // Real time since start-up when the last popup was created; 0 before the first.
    float LastPopupTime = 0.0f;

    bool IsPopUpActive() const override { return static_cast<bool>(LastPopup); }
    // The welcome-back popup, the last one while open, stays the last one: every other waits.
    bool IsHoldingPopupsOff() const override;
    bool CanShowPopup(float time) const override;
    bool IsLastPopupExtraRope() const override { return isLastPopupExtraRope; }
    // The popups open under the canvas, oldest first.
    std::vector<GameObject*> OpenPopups() const;

    // Method names match the classes they create, so those classes are named with ::.
    void RateUs() override;
    GameObject& ExtraRopeOfferAfterMerge(int ropeLevel) override;
    GameObject& OfflineEarningsPopup(std::int64_t awaySeconds, std::int64_t maxSeconds, double amount) override;
    void UpdateOfflineEarningsPopup(GameObject& popup, std::int64_t awaySeconds, std::int64_t maxSeconds,
                                    double amount) override;
    GameObject& x2MoneyFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) override;
    GameObject& AutoClickFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) override;
    GameObject& X2SpeedFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) override;
    GameObject& SpecialRopeAddFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) override;
    // The confirmation of a reset for golden spools; the map panel asks for it.
    GameObject& PrestigeConfirmation();
    // Under the main canvas, as MainSceneMenuTransition::ShowMessage shows it.
    void ShowMessage(const std::string& text) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameObject& BonusFirstOfferPopUp(const Template& prfb, ClaimCallback claimCb, CloseCallback closeCb);
    // Creates the popup at the middle of the screen under the main canvas.
    GameObject& Create(const Template& from);
    void Record(GameObject& popup, bool isExtraRope);

    bool isLastPopupExtraRope = false;
};
