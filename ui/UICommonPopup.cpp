/*
 * Hides the exit button at the start and lets a routine show it again after the configured delay;
 * closing destroys the whole object.
 */
#include "ui/UICommonPopup.h"

#include "economy/GameConfigManager.h"
#include "engine/core/Awaiters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

void UICommonPopup::Initialize()
{
    ObjExitBtn->SetActive(false);
    StartRoutine(IActivateClaim());
}

bool UICommonPopup::IsExitButtonShown() const
{
    return ObjExitBtn->ActiveSelf();
}

void UICommonPopup::SelfDestroy()
{
    GetScene().Destroy(GetGameObject());
}

std::function<void()> UICommonPopup::Closer()
{
    // Captures a Ref rather than a bare this, so a call made after the popup was destroyed finds
    // it empty.
    return [popup = Ref<UICommonPopup>(this)] {
        if (popup)
            popup->SelfDestroy();
    };
}

Routine UICommonPopup::IActivateClaim()
{
    co_await WaitForSeconds(GameConfigManager::Instance->PopupExitBtnDelay);
    ObjExitBtn->SetActive(true);
}
