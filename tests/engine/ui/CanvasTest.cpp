/*
 * Sends pointer events through a small canvas and counts which widget reacts. A full-screen play
 * area lies behind a button, and a label covers the button, so a single press can test order,
 * blocking and pass-through at once. Press queues a down and an up with a frame after each, and
 * the listeners raise the counters the tests compare.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace
{
// A canvas with a full-screen play area behind a button and a label over the button.
class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest()
    {
        GameObject& root = world.Create("Canvas");
        canvas = &root.AddComponent<Canvas>();

        GameObject& play = world.Create("PlayArea", &root.GetTransform());
        // The position is the widget's centre: a size of 540 x 960 around (270, 480) covers 0 to
        // 540 across and 0 to 960 down.
        play.GetTransform().SetPosition({270, 480, 0});
        playImage = &play.AddComponent<Image>();
        playImage->Size = {540, 960};
        auto& trigger = play.AddComponent<PointerTrigger>();
        trigger.onPointerDown.AddListener([this](glm::vec2) { ++playDowns; });
        trigger.onPointerUp.AddListener([this](glm::vec2) { ++playUps; });

        // Created after the play area under the same root, which puts it in front. It covers x 170
        // to 370 and y 760 to 840.
        buttonObject = &world.Create("BtnSell", &root.GetTransform());
        buttonObject->GetTransform().SetPosition({270, 800, 0});
        buttonObject->AddComponent<Image>().Size = {200, 80};
        button = &buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });

        GameObject& label = world.Create("TxtSell", &buttonObject->GetTransform());
        label.GetTransform().SetLocalPosition({0, 0, 0});
        label.AddComponent<Text>().Size = {200, 80};
    }

    void Press(glm::vec2 down, glm::vec2 up)
    {
        world.engine.QueuePointer({PointerEvent::ePhase::DOWN, down});
        // A frame runs between the down and the up, so the canvas has to remember which widget was
        // pressed.
        world.Step();
        world.engine.QueuePointer({PointerEvent::ePhase::UP, up});
        world.Step();
    }

    TestWorld world;
    Canvas* canvas = nullptr;
    Image* playImage = nullptr;
    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    int playDowns = 0;
    int playUps = 0;
};
} // namespace

TEST_F(CanvasTest, APressOnTheButtonClicksItAndNotThePlayAreaBehind)
{
    Press({270, 800}, {270, 800});
    EXPECT_EQ(clicks, 1) << "the label over the button lets the pointer through";
    EXPECT_EQ(playDowns, 0);
}

TEST_F(CanvasTest, WhatNoWidgetTakesReachesThePlayArea)
{
    Press({100, 100}, {100, 100});
    EXPECT_EQ(playDowns, 1);
    EXPECT_EQ(playUps, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasTest, HiddenOrNonInteractableButtonsDoNotClick)
{
    button->Interactable = false;
    Press({270, 800}, {270, 800});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(playDowns, 0) << "a non-interactable button still stands in the way";

    button->Interactable = true;
    // The two cases differ: a button that is not interactable swallows the press, while an
    // inactive one leaves it to the play area.
    buttonObject->SetActive(false);
    Press({270, 800}, {270, 800});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(playDowns, 1) << "a hidden button does not";
}

TEST_F(CanvasTest, ReleasingOutsideTheButtonIsNoClick)
{
    // The release at (270, 100) lies over the play area, which still gets no up because it did not
    // take the down.
    Press({270, 800}, {270, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(playUps, 0) << "the up goes to the widget that took the down";
}

TEST_F(CanvasTest, HitTestFollowsTheWidgetsScale)
{
    // At half scale the button reaches 50 to each side instead of 100, so 60 from the centre now
    // falls on the play area and 40 still hits the button.
    buttonObject->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(canvas->HitTest({270 + 60, 800}), playImage);
    EXPECT_EQ(canvas->HitTest({270 + 40, 800}), buttonObject->GetComponent<Image>());
}
