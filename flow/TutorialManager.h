#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"

// Guides a player who has not finished the tutorial through the first moves: an arrow at
// the add-rope button until the first rope, then the tap hint and the sell button as money
// comes in, then an arrow at the merge button until the first merge. It only shows and hides
// those menu elements (through onGuide, which the menu follows); the player makes every move.
// While it runs the bonus offers and the five-times sale wait.
class TutorialManager : public SceneSingleton<TutorialManager>
{
public:
    // What the tutorial shows and hides in the menu.
    enum class eGuide
    {
        ADD_ROPE_ARROW = 0,
        MERGE_ARROW = 1,
        TAP_HINT = 2,
        SELL_BUTTON = 3,
    };

    // The sell button appears once the stored money reaches this.
    static constexpr double SellShowMoney = 10.0;
    // How often the money is looked at before the sell button shows.
    static constexpr float MoneyPollSeconds = 0.25f;
    // How long the tap hint stays up beside the newly shown sell button.
    static constexpr float HintAfterSellSeconds = 2.0f;
    // How often the merge step looks at the line and the money.
    static constexpr float MergePollSeconds = 0.15f;

    // From the tutorial's start until its last step.
    bool IsTutorialActive = false;
    // A guide to show (true) or hide.
    Event<eGuide, bool> onGuide;

    // Starts the tutorial unless it is stored as done or already runs. Called each time a
    // rope system starts.
    void CheckTutorial();
    // Ends a running tutorial where it stands, for good: its arrows hidden, the sell button
    // shown, the tutorial stored as done. Called when the player leaves the first map, whose
    // line it teaches, so that the sale and the offers it holds back go on.
    void EndTutorial();

private:
    Routine ITutorial();
};
