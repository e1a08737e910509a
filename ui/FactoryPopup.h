#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "ui/BonusFirstOfferPopUp.h"

class GameObject;
class Transform;

// Creates the popups in the middle of the screen and remembers the last one, so that the
// schedulers can ask whether a popup is open and how long ago the last one appeared.
class FactoryPopup : public Component
{
public:
    static inline FactoryPopup* Instance = nullptr;

    Transform* MainCanvas = nullptr;
    Template PrfExtraRopeAfterMergePopup;
    Template Prf2xMoneyFirstOfferPopup;
    Template PrfAutoClickFirstOfferPopup;
    Template Prf2xSpeedFirstOfferPopup;
    Template PrfSpecialRopeAddFirstOfferPopup;
    Template PrfRateUs;
    Template PrfOfflineEarnings;
    Ref<GameObject> LastPopup;
    // Real time since start-up when the last popup was created; 0 before the first.
    float LastPopupTime = 0.0f;
    bool IsLastPopupExtraRope = false;

    // While the popup created last still exists.
    bool IsPopUpActive() const { return static_cast<bool>(LastPopup); }
    // The welcome-back popup is open (it is then the last popup): it holds every other popup
    // and the interstitials off, and they wait for it to close, so it stays the last one.
    bool IsHoldingPopupsOff() const;
    // More than `time` seconds of real time since the last popup (or the start).
    bool CanShowPopup(float time) const;
    // The popups open under the canvas, oldest first.
    std::vector<GameObject*> OpenPopups() const;

    // Method names match the classes they create, so those classes are named with ::.
    void RateUs();
    GameObject& ExtraRopeOfferAfterMerge(int ropeLevel);
    GameObject& OfflineEarningsPopup(std::int64_t awaySeconds, std::int64_t maxSeconds, double amount);
    GameObject& x2MoneyFirstOfferPopup(::BonusFirstOfferPopUp::ClaimCallback claimCb,
                                       ::BonusFirstOfferPopUp::CloseCallback closeCb);
    GameObject& AutoClickFirstOfferPopup(::BonusFirstOfferPopUp::ClaimCallback claimCb,
                                         ::BonusFirstOfferPopUp::CloseCallback closeCb);
    GameObject& X2SpeedFirstOfferPopup(::BonusFirstOfferPopUp::ClaimCallback claimCb,
                                       ::BonusFirstOfferPopUp::CloseCallback closeCb);
    GameObject& SpecialRopeAddFirstOfferPopup(::BonusFirstOfferPopUp::ClaimCallback claimCb,
                                              ::BonusFirstOfferPopUp::CloseCallback closeCb);

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;

private:
    GameObject& BonusFirstOfferPopUp(const Template& prfb, ::BonusFirstOfferPopUp::ClaimCallback claimCb,
                                     ::BonusFirstOfferPopUp::CloseCallback closeCb);
    // Creates the popup at the middle of the screen under the main canvas.
    GameObject& Create(const Template& from);
    void Record(GameObject& popup, bool isExtraRope);
};
