#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GameObject;

// What the game's logic asks of the screen, which it never names: the popups it offers, the
// messages that rise from the centre of the screen, and what it must know of the popups
// already open. The popup factory of the menus answers, and sets Instance while it exists;
// the logic reaches it there, as it reaches every manager.
class IPopupRequests
{
public:
    // A claim of an offer; calling `close` closes the offer (once what it offers is given),
    // and does nothing once the offer is gone.
    using ClaimCallback = std::function<void(std::function<void()> close)>;
    using CloseCallback = std::function<void()>;

    static inline IPopupRequests* Instance = nullptr;

    virtual ~IPopupRequests() = default;

    // While the popup created last still exists.
    virtual bool IsPopUpActive() const = 0;
    // The welcome-back popup is open (it is then the last popup): it holds every other popup
    // and the interstitials off, and they wait for it to close.
    virtual bool IsHoldingPopupsOff() const = 0;
    // More than `time` seconds of real time since the last popup (or the start).
    virtual bool CanShowPopup(float time) const = 0;
    // The popup created last was the extra-rope offer.
    virtual bool IsLastPopupExtraRope() const = 0;

    // Each popup opens in the middle of the screen; the one returned can be watched while it
    // stays open. The rate-us prompt:
    virtual void RateUs() = 0;
    // The offer of one more reel of `ropeLevel` after a merge.
    virtual GameObject& ExtraRopeOfferAfterMerge(int ropeLevel) = 0;
    // The welcome-back popup: `awaySeconds` away (marked when longer than the `maxSeconds`
    // paid for), offering `amount`.
    virtual GameObject& OfflineEarningsPopup(std::int64_t awaySeconds, std::int64_t maxSeconds, double amount) = 0;
    // The open welcome-back popup `popup` shows a grown offer.
    virtual void UpdateOfflineEarningsPopup(GameObject& popup, std::int64_t awaySeconds, std::int64_t maxSeconds,
                                            double amount) = 0;
    // The first offers of the bonuses.
    virtual GameObject& x2MoneyFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) = 0;
    virtual GameObject& AutoClickFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) = 0;
    virtual GameObject& X2SpeedFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) = 0;
    virtual GameObject& SpecialRopeAddFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb) = 0;

    // A floating text rising from the centre of the screen: the player's messages ("AD IS NOT
    // READY!", "NOT SAVED").
    virtual void ShowMessage(const std::string& text) = 0;
};
