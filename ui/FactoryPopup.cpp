/*
 * Creates popups from templates under the main canvas and keeps a record of the newest one. Each
 * creating method follows the same path: Create places the object, the popup's own component is
 * initialised, then Record stores the reference, the time and the extra-rope flag. The queries
 * CanShowPopup and IsHoldingPopupsOff answer from that record, while OpenPopups looks at the
 * canvas itself. The four bonus offers differ only in their template and share one private method.
 */
#include "ui/FactoryPopup.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "ui/BonusFirstOfferPopUp.h"
#include "ui/MainSceneMenuTransition.h"
#include "ui/RateUs.h"
#include "ui/UICommonPopup.h"
#include "ui/UIExtraRopeOfferAfterMerge.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIPrestigePopup.h"

void FactoryPopup::Awake()
{
    SceneSingleton::Awake();
    IPopupRequests::Instance = this;
}

// The interface pointer is cleared only while it still names this object, so a factory that has
// since taken its place stays registered.
void FactoryPopup::OnDestroy()
{
    SceneSingleton::OnDestroy();
    if (IPopupRequests::Instance == this)
        IPopupRequests::Instance = nullptr;
}

// The comparison is strict: with the last popup at 100 s and a time of 30, 130 s still answers
// false and 130.5 s true. Before the first popup the wait counts from start-up, as LastPopupTime
// is 0.
bool FactoryPopup::CanShowPopup(float time) const
{
    return Time().RealtimeSinceStartup() - LastPopupTime > time;
}

bool FactoryPopup::IsHoldingPopupsOff() const
{
    const GameObject* last = LastPopup.Get();
    return last != nullptr && last->GetComponent<UIOfflineEarnings>() != nullptr;
}

// Only direct children of the canvas are looked at, in child order; without a canvas the list is
// empty.
std::vector<GameObject*> FactoryPopup::OpenPopups() const
{
    std::vector<GameObject*> popups;
    if (MainCanvas == nullptr)
        return popups;
    for (Transform* child : MainCanvas->Children())
    {
        GameObject& object = child->GetGameObject();
        if (object.GetComponent<UICommonPopup>() != nullptr || object.GetComponent<::RateUs>() != nullptr ||
            object.GetComponent<UIOfflineEarnings>() != nullptr || object.GetComponent<UIPrestigePopup>() != nullptr)
            popups.push_back(&object);
    }
    return popups;
}

// The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
GameObject& FactoryPopup::Create(const Template& from)
{
    const glm::vec2 middle = glm::vec2(Services::ScreenSize()) * 0.5f;
    return GetScene().Instantiate(from, {middle.x, middle.y, 0.0f}, glm::quat(1, 0, 0, 0), MainCanvas);
}

void FactoryPopup::Record(GameObject& popup, bool isExtraRope)
{
    LastPopup = popup;
    LastPopupTime = Time().RealtimeSinceStartup();
    isLastPopupExtraRope = isExtraRope;
}

void FactoryPopup::RateUs()
{
    GameObject& popup = Create(PrfRateUs);
    popup.GetComponent<::RateUs>()->Initialize();
    Record(popup, false);
}

GameObject& FactoryPopup::ExtraRopeOfferAfterMerge(int ropeLevel)
{
    GameObject& popup = Create(PrfExtraRopeAfterMergePopup);
    popup.GetComponent<UIExtraRopeOfferAfterMerge>()->Initialize(ropeLevel);
    Record(popup, true);
    return popup;
}

GameObject& FactoryPopup::OfflineEarningsPopup(std::int64_t awaySeconds, std::int64_t maxSeconds, double amount)
{
    GameObject& popup = Create(PrfOfflineEarnings);
    popup.GetComponent<UIOfflineEarnings>()->Initialize(awaySeconds, maxSeconds, amount);
    Record(popup, false);
    return popup;
}

// Refills a popup already on screen and leaves the record alone, so the wait that CanShowPopup
// measures does not start again.
void FactoryPopup::UpdateOfflineEarningsPopup(GameObject& popup, std::int64_t awaySeconds, std::int64_t maxSeconds,
                                              double amount)
{
    popup.GetComponent<UIOfflineEarnings>()->Initialize(awaySeconds, maxSeconds, amount);
}

GameObject& FactoryPopup::PrestigeConfirmation()
{
    GameObject& popup = Create(PrfPrestige);
    popup.GetComponent<UIPrestigePopup>()->Initialize();
    Record(popup, false);
    return popup;
}

// The callbacks are moved into the popup and are empty here afterwards.
GameObject& FactoryPopup::BonusFirstOfferPopUp(const Template& prfb, ClaimCallback claimCb, CloseCallback closeCb)
{
    GameObject& popup = Create(prfb);
    popup.GetComponent<::BonusFirstOfferPopUp>()->Initialize(std::move(claimCb), std::move(closeCb));
    Record(popup, false);
    return popup;
}

GameObject& FactoryPopup::x2MoneyFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb)
{
    return BonusFirstOfferPopUp(Prf2xMoneyFirstOfferPopup, std::move(claimCb), std::move(closeCb));
}

GameObject& FactoryPopup::AutoClickFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb)
{
    return BonusFirstOfferPopUp(PrfAutoClickFirstOfferPopup, std::move(claimCb), std::move(closeCb));
}

GameObject& FactoryPopup::X2SpeedFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb)
{
    return BonusFirstOfferPopUp(Prf2xSpeedFirstOfferPopup, std::move(claimCb), std::move(closeCb));
}

GameObject& FactoryPopup::SpecialRopeAddFirstOfferPopup(ClaimCallback claimCb, CloseCallback closeCb)
{
    return BonusFirstOfferPopUp(PrfSpecialRopeAddFirstOfferPopup, std::move(claimCb), std::move(closeCb));
}

void FactoryPopup::ShowMessage(const std::string& text)
{
    UI::MainSceneMenuTransition::ShowMessage(text);
}
