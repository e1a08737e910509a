/*
 * Measures laid-out text in the main scene and checks that it stays within its place, keeps clear
 * of its neighbours and remains readable. Labels on the canvas are covered by a fixture that holds
 * the scene, an open popup and a display; each label is given money texts of several widths and
 * measured through the renderer. Price plates in the world are measured through the main camera
 * instead, while their ring is turned step by step. In both cases the scene has to be built before
 * its singleton instances are read.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Display.h"
#include "economy/TextUtility.h"
#include "effects/RotationFixer.h"
#include "engine/core/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "production/InputReelController.h"
#include "support/LineWorld.h"
#include "ui/FactoryPopup.h"
#include "ui/MenuGame.h"
#include "ui/MenuGlobals.h"
#include "ui/MenuKnitting.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIUpgradeItem.h"

namespace
{
using Rect = Widget::Rect;

// The slack forgives rounding: an inner edge may pass the outer one by up to 0.01 and still count
// as inside.
bool Inside(const Rect& inner, const Rect& outer)
{
    constexpr float Slack = 0.01f;
    return inner.Min.x >= outer.Min.x - Slack && inner.Min.y >= outer.Min.y - Slack &&
           inner.Max.x <= outer.Max.x + Slack && inner.Max.y <= outer.Max.y + Slack;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with one
// ending at x = 10 and the other starting there, 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

std::string Print(const Rect& rect)
{
    std::ostringstream text;
    text << "(" << rect.Min.x << ", " << rect.Min.y << ") - (" << rect.Max.x << ", " << rect.Max.y << ")";
    return text.str();
}

// The node must carry a Widget, since the component found is dereferenced directly.
Rect RectOf(const Transform& node)
{
    return node.GetGameObject().GetComponent<Widget>()->CanvasRect();
}

// Searches root by root and returns the first camera marked as main, or null when there is none,
// which the caller has to check.
const Camera* MainCamera(Scene& scene)
{
    for (GameObject* root : scene.RootObjects())
    {
        for (const Camera* camera : root->GetComponentsInChildren<Camera>())
        {
            if (camera->IsMain)
                return camera;
        }
    }
    return nullptr;
}

// The label form of an amount of any size.
std::string Dollars(double amount)
{
    std::string text = "$";
    text += Utility::TextUtility::ShortForm(amount);
    return text;
}

// The money texts of every width: prices of a thousand, a billion, 1e18 and 1e300 (the last
// two past what a float holds, as the short form reads them), and the two widest texts there
// are, $1000.00m and a letter pair with an m.
std::vector<std::string> MoneyTexts()
{
    std::vector<std::string> texts;
    // 999999999 is just under a billion, so it still counts in millions, and 999.999999 rounds up
    // to 1000.00, a digit more than the millions otherwise need.
    for (const double amount : {1e3, 1e9, 1e18, 1e300, 999999999.0, 999.99e285})
        texts.push_back(Dollars(amount));
    return texts;
}

// The main scene, its welcome-back popup open, and a display to measure its texts with.
class TextFitTest : public ::testing::Test
{
protected:
    // Opening the display writes into problem, which works because problem is declared, and so
    // constructed, before display. The world in line exists by then too, so the body can read the
    // popup factory's instance. Fatal assertions cannot be used in a constructor, so the test
    // checks display and offline itself before using them.
    TextFitTest() : display(Display::Open(true, problem))
    {
        const FactoryPopup& popups = *FactoryPopup::Instance;
        offline = line.world.GetScene()
                      .Instantiate(popups.PrfOfflineEarnings, {270.0f, 480.0f, 0.0f}, glm::quat(1, 0, 0, 0),
                                   popups.MainCanvas)
                      .GetComponent<UIOfflineEarnings>();
        // The step comes after the popup is created, so the popup has been through it before
        // anything is measured.
        line.Step();
    }

    // A label shows `value` inside its own rectangle, at a readable size, its rectangle
    // inside `container`, its line clear of every one of `neighbours`.
    void ExpectFits(Text& label, const std::string& value, const Rect& container,
                    const std::vector<const Transform*>& neighbours)
    {
        // The text has to be in place before the layout is asked for, and it stays in the label
        // afterwards. Neighbours are compared with the line of text, not with the label's
        // rectangle, so that rectangle may reach under a neighbour as long as the words do not.
        label.Value = value;
        const GlRenderer::TextLayout layout = display->Renderer().LayoutCanvasText(label);
        const std::string what = label.GetGameObject().GetName() + " \"" + value + "\"";
        EXPECT_TRUE(Inside(layout.Line, label.CanvasRect()))
            << what << " stays in its rectangle: " << Print(layout.Line) << " in " << Print(label.CanvasRect());
        EXPECT_TRUE(Inside(label.CanvasRect(), container)) << what << ": its rectangle lies in its button or panel";
        EXPECT_GE(layout.FontSize, Text::SmallestFontSize) << what << " stays readable on a small phone";
        for (const Transform* neighbour : neighbours)
        {
            // Stops a null neighbour, as from a Find without a match, before it is dereferenced. A
            // fatal assertion leaves only this helper, so the calling test goes on with its next
            // label.
            ASSERT_NE(neighbour, nullptr) << what << ": a neighbour is missing";
            EXPECT_FALSE(Overlap(layout.Line, RectOf(*neighbour)))
                << what << " runs into " << neighbour->GetGameObject().GetName();
        }
    }

    std::string problem;
    LineWorld line;
    std::unique_ptr<Display> display;
    UIOfflineEarnings* offline = nullptr;
};
} // namespace

TEST_F(TextFitTest, EveryMoneyLabelShrinksIntoItsButtonOrPanelAtEveryWidthAndStaysReadable)
{
    ASSERT_NE(display, nullptr) << problem;
    ASSERT_NE(offline, nullptr);
    const Rect screen{{0.0f, 0.0f}, Canvas::ReferenceSize};
    std::vector<std::string> prices = MoneyTexts();
    // Joins the upgrade buttons' list alone; the labels further down get the plain money texts.
    prices.push_back("MAX");
    for (UIUpgradeItem* button : UI::MenuGame::Instance->UpgradeButtons)
    {
        for (const std::string& price : prices)
        {
            ExpectFits(*button->TxtPrice, price, RectOf(button->Btn->GetTransform()),
                       {&button->TxtName->GetTransform(), &button->ImgIcon->GetTransform(),
                        &button->ObjAds->GetTransform()});
        }
    }
    for (const std::string& money : MoneyTexts())
    {
        Text& gold = *UI::MenuGlobals::Instance->txtGold;
        const Transform& header = *gold.GetTransform().Parent();
        ExpectFits(gold, money, RectOf(header), {header.Find("ImgCoin"), header.Find("BtnSettings")});

        Text& perSecond = *line.Ring().TxtPerSec;
        // The suffix goes onto a copy, as money is const. With no neighbours given, only the
        // rectangles and the font size are checked.
        ExpectFits(perSecond, std::string(money).append("/s"), RectOf(*perSecond.GetTransform().Parent()), {});

        Text& rolls = *line.Output().TxtCurrentMoney;
        const Transform& panel = *rolls.GetTransform().Parent();
        // This label and the sale price below are held to the whole screen; their parents serve
        // only to look up the neighbours.
        ExpectFits(rolls, money, screen,
                   {panel.Find("ObjPerSec"), panel.Find("MyRopesButton"), panel.Find("BtnNewMap"),
                    panel.Find("BtnKnitting")});

        Text& sale = *UI::MenuKnitting::Instance->TxtSellPrice;
        ExpectFits(sale, money, screen, {sale.GetTransform().Parent()->Find("BtnSell")});

        const Transform& window = *offline->TxtAmount->GetTransform().Parent();
        ExpectFits(*offline->TxtAmount, money, RectOf(window),
                   {window.Find("TxtEarned"), window.Find("BtnCollect"), window.Find("BtnClaim")});
    }
}

TEST(PricePlateTest, NoTwoPricePlatesOfAnyRingOverlapAtAnyTurnWithLabelsOfAnyWidth)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    // Seven characters, then the two widest texts there are.
    const std::string values[] = {"$145.3k", Dollars(999999999.0), Dollars(999.99e285)};
    for (int reels = 1; reels <= 12; ++reels)
    {
        // Each ring size gets a new world, with one reel for each zero in the list. The singleton
        // instances are read again in every pass, after that world is built.
        LineWorld line;
        line.AddReels(std::vector<int>(static_cast<std::size_t>(reels), 0));
        line.Step(2);
        const Camera* camera = MainCamera(line.world.GetScene());
        ASSERT_NE(camera, nullptr);
        // Between the header and the sell button, across the screen.
        const Rect room{{0.0f, RectOf(*UI::MenuGlobals::Instance->txtGold->GetTransform().Parent()).Max.y},
                        {Canvas::ReferenceSize.x, RectOf(UI::MenuGame::Instance->ObjSellButton->GetTransform()).Min.y}};
        for (int degrees = 0; degrees < 360; degrees += 2)
        {
            // The turns add up: each pass rotates the ring by a further 2 degrees, so the 180
            // passes take it once round. The pre-render step has to come after the turn and before
            // the layouts, so that the plates are measured as they stand at that angle.
            line.Ring().BottomRotatorParent->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), 2.0f);
            line.world.GetScene().RunWillRender();
            for (const std::string& value : values)
            {
                std::vector<Rect> plates;
                for (const InputReelController* reel : line.Ring().Ropes)
                {
                    // All plates compared with one another carry the same value, and each is laid
                    // out right after its own text is set.
                    reel->MRotationFixer->SetText(value);
                    const auto layout = display->Renderer().LayoutWorldText(*reel->MRotationFixer->TextLabel, *camera);
                    ASSERT_TRUE(layout.has_value());
                    EXPECT_GE(layout->FontSize, Text::SmallestFontSize) << value << " on a ring of " << reels;
                    EXPECT_TRUE(Inside(layout->Plate, room)) << value << " on a ring of " << reels << " turned "
                                                             << degrees << " degrees: " << Print(layout->Plate);
                    plates.push_back(layout->Plate);
                }
                // Starting b after a takes each pair once and never a plate with itself: 12 plates
                // make 66 pairs.
                for (std::size_t a = 0; a < plates.size(); ++a)
                {
                    for (std::size_t b = a + 1; b < plates.size(); ++b)
                    {
                        EXPECT_FALSE(Overlap(plates[a], plates[b]))
                            << value << " on a ring of " << reels << " turned " << degrees << " degrees: plates " << a
                            << " and " << b << " at " << Print(plates[a]) << " and " << Print(plates[b]);
                    }
                }
            }
        }
    }
}
