/*
 * Polls the knitting system once a frame for the sell label and button, and passes presses on to
 * the level manager or its knitting system. Initialize has to run first, as it finds the colour
 * buttons and subscribes to the sales. The label and the sale message share one rounding helper,
 * so both show the same text for the same price.
 */
#include "ui/MenuKnitting.h"

#include <string>

#include "economy/TextUtility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/MainLevelManager.h"
#include "knitting/KnittingSystem.h"
#include "ui/MainSceneMenuTransition.h"
#include "ui/UIKnitItemColor.h"

namespace UI
{
namespace
{
double Shown(double price)
{
    return Utility::TextUtility::ShownDown(price, MenuKnitting::PricePattern);
}
} // namespace

void MenuKnitting::Initialize()
{
    if (ColorsParent != nullptr)
        UIKnitItemColors = ColorsParent->GetGameObject().GetComponentsInChildren<UIKnitItemColor>(true);
    // Needs the list filled just above, since each button takes its rope level from its index
    // there.
    RefreshColors();
    SetSellPrice(0.0);
    SetSellPriceButtonStatus(false);
    // The handler captures nothing and calls a static method, so it holds no pointer to this menu.
    if (const auto* levels = LevelSystem::MainLevelManager::Instance; levels != nullptr && levels->MKnittingSystem != nullptr)
        sold = levels->MKnittingSystem->onSold.Subscribe([](double price) { ShowSold(price); });
}

void MenuKnitting::LateUpdate()
{
    const auto* levels = LevelSystem::MainLevelManager::Instance;
    // With no level manager or knitting system the label and button keep their last state.
    if (const KnittingSystem* system = levels != nullptr ? levels->MKnittingSystem : nullptr)
    {
        SetSellPrice(system->SellPrice());
        SetSellPriceButtonStatus(system->IsSellable());
    }
}

void MenuKnitting::RefreshColors()
{
    for (std::size_t i = 0; i < UIKnitItemColors.size(); ++i)
        UIKnitItemColors[i]->Initialize(static_cast<int>(i));
}

void MenuKnitting::SetSellPrice(double price)
{
    // Rounding comes first, so a price creeping from 5,352 to 5,355 stays at 5,350 here and its
    // text is not formatted again.
    TxtSellPrice->Value = priceText.For(Shown(price));
}

void MenuKnitting::SetSellPriceButtonStatus(bool status)
{
    BtnSell->Interactable = status;
    BtnSellDeactive->SetActive(!status);
}

void MenuKnitting::ShowSold(double price)
{
    MainSceneMenuTransition::ShowMessage(
        std::string("+").append(Utility::TextUtility::Dollars(Shown(price), PricePattern)));
}

void MenuKnitting::OnClick_Home()
{
    LevelSystem::MainLevelManager::Instance->ToRopeSystem();
}

void MenuKnitting::OnClick_Sell()
{
    LevelSystem::MainLevelManager::Instance->MKnittingSystem->Sell();
}

void MenuKnitting::OnClick_Undo()
{
    LevelSystem::MainLevelManager::Instance->MKnittingSystem->Undo();
}
} // namespace UI
