/*
 * Opens the game's popups on a running main scene and checks when one may open, which one counts
 * as open, how an offer closes and where a rating leads. Each test builds its LineWorld first,
 * since FactoryPopup::Instance is the one of the scene it loads. The factory tracks the popup
 * opened last; a test presses that popup's buttons by calling its component, steps frames, then
 * asks the factory again. Time moves only with these steps of 1/60 s, so delays are checked to the
 * frame.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/PrefUtility.h"
#include "engine/platform/RecorderUrlOpener.h"
#include "publisher/RemoteConfig.h"
#include "scene/SetupData.h"
#include "support/LineWorld.h"
#include "ui/BonusFirstOfferPopUp.h"
#include "ui/FactoryPopup.h"
#include "ui/RateUs.h"
#include "ui/UIExtraRopeOfferAfterMerge.h"
#include "economy/GameConfigManager.h"
#include "engine/ui/Image.h"

TEST(FactoryPopupTest, CanShowPopupMeasuresStrictlyFromTheLastPopupOrFromTheStart)
{
    LineWorld line;
    FactoryPopup& popups = *FactoryPopup::Instance;
    // Two start-up frames have passed: 1/30 s.
    EXPECT_TRUE(popups.CanShowPopup(0.0f));
    EXPECT_FALSE(popups.CanShowPopup(1.0f));
    // The 2 start-up frames and these 58 make 60, one second in all. The comparison is strict, so
    // it takes the 61st frame to pass it.
    line.Step(58);
    EXPECT_FALSE(popups.CanShowPopup(1.0f)) << "exactly one second is not more than it";
    line.Step();
    EXPECT_TRUE(popups.CanShowPopup(1.0f));

    // Opening a popup restarts the measure: 61 frames have run since the start, yet now not even
    // half a second counts.
    popups.RateUs();
    EXPECT_FALSE(popups.CanShowPopup(0.5f));
    EXPECT_FALSE(popups.IsLastPopupExtraRope());
    popups.ExtraRopeOfferAfterMerge(2);
    EXPECT_TRUE(popups.IsLastPopupExtraRope());
}

TEST(FactoryPopupTest, OnlyTheLastPopupCountsAsOpen)
{
    LineWorld line;
    FactoryPopup& popups = *FactoryPopup::Instance;
    EXPECT_FALSE(popups.IsPopUpActive());
    GameObject& first = popups.x2MoneyFirstOfferPopup(nullptr, nullptr);
    // The handle can tell whether the first popup is still alive; a plain reference could not.
    Ref<GameObject> firstHandle(first);
    GameObject& second = popups.AutoClickFirstOfferPopup(nullptr, nullptr);
    EXPECT_TRUE(popups.IsPopUpActive());
    second.GetComponent<BonusFirstOfferPopUp>()->SelfDestroy();
    line.Step();
    EXPECT_FALSE(popups.IsPopUpActive()) << "the first is still on screen, but only the last is tracked";
    EXPECT_TRUE(firstHandle);
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(270.0f, 480.0f, 0.0f)) << "at the screen's middle";
}

TEST(FactoryPopupTest, TheCloseButtonAppearsAfterTheDelayAndClosingTellsTheOwnerFirst)
{
    LineWorld line;
    std::vector<std::string> calls;
    // The claim callback drops the close function it is handed, so a claim here leaves the popup
    // open.
    GameObject& popup = FactoryPopup::Instance->X2SpeedFirstOfferPopup(
        [&calls](const std::function<void()>&) { calls.push_back("claim"); }, [&calls] { calls.push_back("close"); });
    auto& offer = *popup.GetComponent<BonusFirstOfferPopUp>();
    EXPECT_FALSE(offer.IsExitButtonShown());
    // The delay runs from the popup's opening. Counted from the scene's start, the 2 frames before
    // it would make 121 here and the button would show already. The 120th frame reaches 2 s, and
    // reaching it is enough.
    line.Step(119);
    EXPECT_FALSE(offer.IsExitButtonShown());
    line.Step();
    EXPECT_TRUE(offer.IsExitButtonShown()) << "PopupExitBtnDelay is 2 s";

    offer.OnClick_Claim();
    line.Step();
    EXPECT_TRUE(FactoryPopup::Instance->IsPopUpActive()) << "a claim never closes the popup by itself";
    offer.OnClick_Close();
    // Checked before another frame runs: the owner hears of the close within the click itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"claim", "close"}));
    line.Step();
    EXPECT_FALSE(FactoryPopup::Instance->IsPopUpActive());
}

TEST(FactoryPopupTest, AClaimHandsTheOwnerAWayToCloseTheOfferThatDoesNothingOnceTheOfferIsGone)
{
    LineWorld line;
    std::vector<std::function<void()>> closers;
    // Keeps the close function of each claim, so that a test can call it later, even after its
    // offer has gone.
    const auto keep = [&closers](std::function<void()> close) { closers.push_back(std::move(close)); };
    auto& first = *FactoryPopup::Instance->AutoClickFirstOfferPopup(keep, nullptr).GetComponent<BonusFirstOfferPopUp>();
    first.OnClick_Claim();
    closers.back()();
    line.Step();
    EXPECT_FALSE(FactoryPopup::Instance->IsPopUpActive()) << "the owner's close closes the offer";

    auto& second = *FactoryPopup::Instance->SpecialRopeAddFirstOfferPopup(keep, nullptr).GetComponent<BonusFirstOfferPopUp>();
    second.OnClick_Claim();
    second.SelfDestroy();
    line.Step();
    // This function has outlived its offer, so it must not reach for the destroyed popup.
    closers.back()();
    line.Step();
    EXPECT_EQ(FactoryPopup::Instance->OpenPopups().size(), 0u) << "a close called after the offer went touches nothing";
}

TEST(FactoryPopupTest, TheExtraRopeOfferShowsItsLevel)
{
    LineWorld line;
    GameObject& offer = FactoryPopup::Instance->ExtraRopeOfferAfterMerge(3);
    const auto& extra = *offer.GetComponent<UIExtraRopeOfferAfterMerge>();
    EXPECT_EQ(extra.OfferRopeLevel, 3);
    EXPECT_EQ(extra.ImgFrontImage->SourceSprite, GameConfigManager::Instance->RopeReelMaterials[3].MaterialSprite);
}

TEST(FactoryPopupTest, RatingOpensTheRateUsLinkOfTheSetUpOrRemoteValuesAndNothingWhenItIsEmpty)
{
    struct Case
    {
        const char* what;
        std::optional<std::string> setUp;
        RemoteConfig::Values remote;
        std::vector<std::string> opened;
    };
    const std::string store = "https://play.google.com/store/apps/details?id=com.ropeline.game";
    // A remote link wins over the set-up one. An absent set-up link (nullopt) falls back to the
    // store page, and so does a refused remote value.
    const Case cases[] = {
        {"by default, the store page of the game's package", std::nullopt, {}, {store}},
        {"the set-up value", "https://portal.example/rate", {}, {"https://portal.example/rate"}},
        {"a remote link over the set-up value", "https://portal.example/rate",
         {{"RateUsLink", "market://details?id=com.ropeline.game"}}, {"market://details?id=com.ropeline.game"}},
        {"an empty remote value", std::nullopt, {{"RateUsLink", ""}}, {}},
        {"an empty set-up value", "", {}, {}},
        {"a remote value that is no link is refused", std::nullopt, {{"RateUsLink", "javascript:alert(1)"}}, {store}},
    };
    for (const Case& c : cases)
    {
        SetupData setUp = SetupData::BuiltIn();
        setUp.RateUsLink = c.setUp;
        RecorderUrlOpener links;
        LineWorld line(false, setUp, c.remote);
        Services::Backends backends;
        backends.Prefs = &line.world.prefs;
        backends.Files = &line.world.files;
        backends.Links = &links;
        // This scope stands over the world's own to add the link recorder. It names the world's
        // own stores again, so the preferences and files stay the same ones. Declared last, it
        // ends before the objects it points at.
        const Services::Scope withLinks(backends);

        FactoryPopup::Instance->RateUs();
        RateUs& prompt = *FactoryPopup::Instance->LastPopup->GetComponent<RateUs>();
        EXPECT_TRUE(prompt.ObjAndroidPopup->ActiveSelf()) << c.what;
        prompt.OnClick_Rate();
        line.Step();
        EXPECT_EQ(links.Opened(), c.opened) << c.what;
        EXPECT_TRUE(Utility::PrefUtility::IsRateUsAccepted()) << c.what << ": the player's yes is kept";
        EXPECT_FALSE(FactoryPopup::Instance->IsPopUpActive()) << c.what << ": the prompt closes";
    }
}
