/*
 * Checks what the game puts on the screen, mostly by reading pixels or vertex counts back. Some
 * cases run the game as a separate process with a script that takes screenshots, which Load
 * decodes into a Picture. Others open a Display in this process, render a world and read the frame
 * into the same type, and a few look only at layout, font sizes or mesh data. Positions are canvas
 * pixels of a 540 x 960 screen, with y growing downwards. Save files and stored preferences have
 * to be written before the run that reads them.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/Display.h"
#include "app/Game.h"
#include "app/MessageScreen.h"
#include "art/GameMeshes.h"
#include "effects/RotationFixer.h"
#include "engine/core/Camera.h"
#include "engine/core/Environment.h"
#include "engine/core/MeshRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "production/InputReelController.h"
#include "ui/FactoryPopup.h"
#include "support/GameProcess.h"
#include "support/LineWorld.h"
#include "support/TestWorld.h"

namespace
{
// Rows run from the top down without padding, four bytes to a pixel. Frames read from the renderer
// are brace-initialised into this type, so the order of the fields must stay as it is.
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    glm::vec3 At(int x, int y) const
    {
        // There is no range check, so callers assert the width first. In a picture 540 wide, pixel
        // (270, 935) starts at byte (935 * 540 + 270) * 4 = 2020680. The fourth byte, alpha, is
        // left out of the result.
        const std::uint8_t* p = &Pixels[static_cast<std::size_t>((y * Width + x) * 4)];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Pixels of the rectangle for which `test` holds.
    template <class Test> int Count(int x0, int y0, int x1, int y1, Test test) const
    {
        // The right and bottom edges are exclusive, so 0 to 540 covers the full width and two
        // rectangles that share an edge count no pixel twice.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }
};

// A file that cannot be opened leaves the width at 0 and no pixels, which is why the tests assert
// the width before they look at a pixel.
Picture Load(const std::string& path)
{
    Picture picture;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds; the stride of four in At
    // depends on it.
    std::uint8_t* data = stbi_load(path.c_str(), &picture.Width, &picture.Height, &channels, 4);
    if (data != nullptr)
    {
        // The pixels are copied because the decoder's buffer has to be given back with
        // stbi_image_free.
        picture.Pixels.assign(data, data + picture.Width * picture.Height * 4);
        stbi_image_free(data);
    }
    return picture;
}
} // namespace

TEST(RenderTest, TheMainSceneDrawsTheReelsInTheirColoursTheMoneyAndLeavesTheBannerStripFree)
{
    const GameProcess game;
    // Levels 0, 3 and 5: red, green and blue ropes.
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":3},{"ReelLevel":5}]}]})";
    const std::string early = game.DataDir() + "-early.png";
    const std::string later = game.DataDir() + "-later.png";
    // The two pictures are four seconds apart so that the banner is still missing in the first and
    // present in the second.
    const auto run = game.Run("wait 1\nscreenshot " + early + "\nwait 4\nscreenshot " + later + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    const Picture picture = Load(early);
    ASSERT_EQ(picture.Width, 540) << run.Err;
    ASSERT_EQ(picture.Height, 960);

    // The ring's region holds each rope colour.
    const auto red = [](glm::vec3 c) { return c.r > 0.4f && c.g < c.r * 0.5f && c.b < c.r * 0.5f; };
    // The channels are compared by ratio as well as with a floor, so a shaded rope still counts
    // and a grey does not: at 0.5 in every channel, 0.5 is not above 0.5 * 1.3.
    const auto green = [](glm::vec3 c) { return c.g > 0.3f && c.g > c.r * 1.3f && c.g > c.b * 1.3f; };
    const auto blue = [](glm::vec3 c) { return c.b > 0.4f && c.b > c.r * 1.8f && c.b > c.g * 1.4f; };
    EXPECT_GT(picture.Count(60, 480, 480, 700, red), 200);
    EXPECT_GT(picture.Count(60, 480, 480, 700, green), 200);
    EXPECT_GT(picture.Count(60, 480, 480, 700, blue), 200);

    // The header's money is drawn in white over its dark bar.
    const auto white = [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    EXPECT_GT(picture.Count(200, 10, 360, 70, white), 100);

    // Before the banner comes, its strip shows only the background; then only the banner.
    const glm::vec3 strip = picture.At(270, 935);
    // One pixel of the strip serves as the reference for all the others, so the check needs no
    // fixed background colour. A single pixel that differs from it fails the test.
    EXPECT_EQ(picture.Count(0, 912, 540, 960, [&](glm::vec3 c) { return glm::distance(c, strip) > 0.02f; }), 0);
    const Picture bannered = Load(later);
    ASSERT_EQ(bannered.Width, 540);
    // The strip has 540 * 48 = 25920 pixels, so more than half must be bright. Blue is not tested,
    // so white and yellow both count.
    EXPECT_GT(bannered.Count(0, 912, 540, 960, [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f; }), 15000)
        << "the test banner fills the strip";
    std::filesystem::remove(early);
    std::filesystem::remove(later);
}

TEST(RenderTest, AScreenshotThatCannotBeWrittenIsAnErrorAndFailsTheRunThatAskedForIt)
{
    const GameProcess game;
    // A device that takes no byte: the PNG's writes go to a buffer, its closing flush fails.
    const auto run = game.Run("frames 2\nscreenshot /dev/full\n", {"--seconds", "0.1", "--screenshot", "/dev/full"});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    // Counts every occurrence, searching on from one character past the last hit; starting again
    // at the hit itself would never end.
    std::size_t errors = 0;
    for (std::size_t at = run.Err.find("Screenshot '/dev/full' cannot be written"); at != std::string::npos;
         at = run.Err.find("Screenshot '/dev/full' cannot be written", at + 1))
        ++errors;
    EXPECT_EQ(errors, 2u) << "the script's and the flag's, each said: " << run.Err;
    EXPECT_EQ(run.Err.find("Screenshot written"), std::string::npos) << run.Err;
}

TEST(RenderTest, TheKnittingViewShowsThePieceInTheKnittedColours)
{
    const GameProcess game;
    const std::string empty = game.DataDir() + "-empty.png";
    const std::string knitted = game.DataDir() + "-knitted.png";
    // Half the scarf green (level 3), the rest red (level 0).
    const auto run = game.Run("frames 3\nknitting enter\nframes 2\nscreenshot " + empty +
                              "\nhold color:3 4.7\nhold color:0 5\nframes 2\nscreenshot " + knitted + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto red = [](glm::vec3 c) { return c.r > 0.4f && c.g < c.r * 0.5f && c.b < c.r * 0.5f; };
    const auto green = [](glm::vec3 c) { return c.g > 0.3f && c.g > c.r * 1.3f && c.g > c.b * 1.3f; };
    // The piece's region, between the title bar and the price; the colour buttons below it
    // are left out.
    const Picture before = Load(empty);
    ASSERT_EQ(before.Width, 540) << run.Err;
    // Both colours together stay under 50 of the region's 360 * 460 = 165600 pixels, which shows
    // that the counts below come from the knitting and not from the view around it.
    EXPECT_LT(before.Count(90, 170, 450, 630, red) + before.Count(90, 170, 450, 630, green), 50) << "nothing knitted yet";
    const Picture after = Load(knitted);
    // The piece grows upwards, so the colour held first is looked for below row 400 and the second
    // one above it. That row splits 170 to 630 into two halves of 230 rows.
    EXPECT_GT(after.Count(90, 400, 450, 630, green), 3000) << "the lower half, knitted first";
    EXPECT_GT(after.Count(90, 170, 450, 400, red), 3000) << "the upper half";
    std::filesystem::remove(empty);
    std::filesystem::remove(knitted);
}

TEST(RenderTest, ASalesCoinsFlyToTheHeaderAndNoneStaysThere)
{
    const GameProcess game;
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":3},{"ReelLevel":5}]}]})";
    const std::string before = game.DataDir() + "-before.png";
    const std::string after = game.DataDir() + "-after.png";
    const auto run = game.Run("frames 2\nquit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Stored between two runs, when no game is running, so that the next start finds the tutorial
    // already done.
    game.StoreInt("PREF_IS_TUTORIAL_DONE", 1);
    // The first dump comes 0.3 seconds after the sale, while coins are still under way, and the
    // second four seconds later. The two screenshots enclose all of this, so a coin that stayed at
    // the header would show as a difference.
    const auto played = game.Run("wait 20\nscreenshot " + before + "\npress OnClick_Sell\nwait 0.3\ndump\nwait 4\ndump\nscreenshot " +
                                 after + "\n");
    ASSERT_EQ(played.ExitCode, 0) << played.Err;
    ASSERT_EQ(played.Dumps.size(), 2u);
    EXPECT_GT(played.Dumps[0]["coins"]["inFlight"].get<int>(), 0) << "the sale sends its coins";
    EXPECT_EQ(played.Dumps[1]["coins"]["inFlight"], 0) << "and every one arrives";

    // The header's coin (left of the money) looks as it did before the sale.
    const Picture still = Load(before);
    const Picture arrived = Load(after);
    ASSERT_EQ(still.Width, 540);
    ASSERT_EQ(arrived.Width, 540);
    // The rectangle holds 60 * 50 = 3000 pixels. Small differences in colour are ignored, and
    // fewer than 20 pixels may differ by more.
    int changed = 0;
    for (int y = 15; y < 65; ++y)
        for (int x = 120; x < 180; ++x)
            changed += glm::distance(still.At(x, y), arrived.At(x, y)) > 0.05f ? 1 : 0;
    EXPECT_LT(changed, 20);
    std::filesystem::remove(before);
    std::filesystem::remove(after);
}

TEST(RenderTest, TheSettingsAndMyRopesPanelsCoverTheMovingLineUnderThem)
{
    const GameProcess game;
    std::ofstream(game.DataDir() + "/InputReelSave0.json")
        << R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0},{"ReelLevel":3},{"ReelLevel":5}]}]})";
    ASSERT_EQ(game.Run("frames 2\nquit\n").ExitCode, 0);
    game.StoreInt("PREF_IS_TUTORIAL_DONE", 1);
    game.StoreInt("PREF_ADD_ROPE_LEVEL", 3);
    struct Panel
    {
        const char* open;
        const char* close;
        // Inside the panel's window, a little in from its edges (540 x 960 canvas pixels).
        int x0, y0, x1, y1;
    };
    for (const Panel& panel : {Panel{"OnClick_Settings", "OnClick_ExitSettings", 66, 156, 474, 444},
                               Panel{"OnClick_MyRopes", "OnClick_MyRopesExit", 41, 146, 499, 794}})
    {
        // The screen bare and with the panel open, twice, the line having turned on between.
        std::vector<std::string> shots;
        // Each round closes the panel and waits before the next, so the second bare picture shows
        // the line again, further on.
        std::string script = "wait 3\n";
        for (int time = 0; time < 2; ++time)
        {
            for (const char* what : {"-bare", "-panel"})
                shots.push_back(game.DataDir() + what + std::to_string(time) + ".png");
            // The two names just added are the last two, bare and then panel. Over both rounds the
            // list becomes bare, panel, bare, panel, and the comparisons below rely on those
            // indices 0 to 3.
            script += "screenshot " + shots[shots.size() - 2] + "\npress " + panel.open + "\nwait 0.4\nscreenshot " +
                      shots.back() + "\npress " + panel.close + "\nwait 1.3\n";
        }
        const auto run = game.Run(script);
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        // If a press were ignored, a picture meant to show the panel would show something else and
        // the comparison would mean nothing.
        EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << run.Out;
        std::vector<Picture> pictures;
        for (const std::string& shot : shots)
        {
            pictures.push_back(Load(shot));
            ASSERT_EQ(pictures.back().Width, 540) << run.Err;
            std::filesystem::remove(shot);
        }
        // One step of one channel is 1/255, about 0.004, so a pixel counts as changed from three
        // steps in a single channel upwards.
        const auto differ = [&](const Picture& a, const Picture& b) {
            int count = 0;
            for (int y = panel.y0; y < panel.y1; ++y)
                for (int x = panel.x0; x < panel.x1; ++x)
                    count += glm::distance(a.At(x, y), b.At(x, y)) > 0.01f ? 1 : 0;
            return count;
        };
        // This has to hold for the next check to mean anything: if the line stood still, two panel
        // pictures would be equal even with a panel one can see through.
        EXPECT_GT(differ(pictures[0], pictures[2]), 200) << panel.open << ": under the panel the line moves";
        EXPECT_EQ(differ(pictures[1], pictures[3]), 0) << panel.open << ": none of it shows through the panel";
    }
}

TEST(RenderTest, AScriptPlayedTwiceDrawsTheSamePicturesSparksIncluded)
{
    // A merge's sparks, caught in flight: their directions and colours are drawn from a seed,
    // which must not change from one start of the program to the next.
    constexpr int Shots = 6;
    // The fatal assertions need a function that returns nothing, and they leave only this lambda:
    // after a failure in the first play, the test still goes on to the second.
    const auto play = [](const GameProcess& game) {
        ASSERT_EQ(game.Run("frames 3\n").ExitCode, 0);
        game.StoreReal("PREF_MONEY", 1000.0);
        std::string script = "frames 3\n";
        // Three reels of the lowest level are what the merge turns into the single level 1 reel
        // that the dump is checked for. The money stored above pays for them.
        for (int i = 0; i < 3; ++i)
            script += "press add\nframes 2\n";
        script += "press merge\n";
        for (int shot = 0; shot < Shots; ++shot)
            script += "frames 8\nscreenshot " + game.DataDir() + "/shot" + std::to_string(shot) + ".png\n";
        const auto run = game.Run(script + "dump\n");
        ASSERT_EQ(run.ExitCode, 0);
        ASSERT_EQ(run.Dumps.at(0)["line"]["reels"], nlohmann::json::array({1})) << "the merge was made: " << run.Out;
    };
    // Two separate data directories, so the second play starts from the same state as the first
    // and not from what the first one saved.
    const GameProcess first;
    const GameProcess second;
    play(first);
    play(second);
    for (int shot = 0; shot < Shots; ++shot)
    {
        const std::string name = "/shot" + std::to_string(shot) + ".png";
        const std::string picture = GameProcess::ReadText(first.DataDir() + name);
        ASSERT_FALSE(picture.empty()) << name << " was written";
        // Compares the PNG files byte for byte. The comparison sits inside EXPECT_TRUE so that a
        // failure does not print two whole files.
        EXPECT_TRUE(picture == GameProcess::ReadText(second.DataDir() + name))
            << name << " is the same picture in both runs";
    }
}

TEST(RenderTest, F1ShowsTheDesignerOverlayOverTheWindowAndHidesItAgain)
{
    // Not const like in the other tests, because the window mode and the launcher have to be set
    // before Run.
    GameProcess game;
    game.Headless = false;
    // SDL's offscreen driver is the window here; the GL stack keeps its memory to the end.
    game.Launcher = {"env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
    const std::string shown = game.DataDir() + "-shown.png";
    const std::string hidden = game.DataDir() + "-hidden.png";
    // The same key is pressed twice, with a picture after each press, so one run shows both the
    // opening and the closing.
    const auto run = game.Run("frames 3\npress add\nwait 0.5\nkey F1\nframes 2\nscreenshot " + shown +
                              "\nkey F1\nframes 2\nscreenshot " + hidden + "\nquit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err.find("[error] Script"), std::string::npos) << run.Err;
    const Picture overlay = Load(shown);
    const Picture plain = Load(hidden);
    ASSERT_EQ(overlay.Width, 540);
    ASSERT_EQ(plain.Width, 540);
    std::filesystem::remove(shown);
    std::filesystem::remove(hidden);

    // Its window is dark and nearly opaque over the light play area, with light text on it;
    // hidden, the game shows as it was.
    const auto dark = [](glm::vec3 c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f; };
    const auto light = [](glm::vec3 c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; };
    // 138000 pixels. More than 69000 of them must be dark with the overlay shown and fewer than
    // 6900 once it is hidden, which leaves a wide gap between the two states.
    const int area = 460 * 300;
    EXPECT_GT(overlay.Count(30, 300, 490, 600, dark), area / 2) << "the overlay covers the play area";
    EXPECT_GT(overlay.Count(30, 60, 490, 600, light), 1000) << "and says something";
    EXPECT_LT(plain.Count(30, 300, 490, 600, dark), area / 20) << "hidden again";
}

TEST(RenderTest, AGameThatCannotStartSaysWhyInItsWindowInLinesThatStayOnItsPanel)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    // A refusal with a long path, which no line can hold whole.
    const std::string directory = "/home/player/.local/share/ropeline/" + std::string(90, 'd');
    const std::string text =
        "Another game is running on the data directory '" + directory +
        "': close it, then start this one again. This game has not started, and has changed "
        "nothing there.";
    GlRenderer& renderer = display->Renderer();
    const std::vector<std::string> lines = MessageScreen::Lines(renderer, text);
    ASSERT_GT(lines.size(), 4u);
    std::string words;
    for (const std::string& line : lines)
    {
        EXPECT_LE(renderer.TextWidth(line, MessageScreen::TextSize), MessageScreen::TextWidth) << line;
        words += line;
    }
    // A space at a line break may be dropped, so spaces are removed from both sides before
    // comparing. What remains must match exactly, so a letter that is lost, repeated or moved
    // fails.
    std::string unspaced = text;
    std::erase(unspaced, ' ');
    std::erase(words, ' ');
    EXPECT_EQ(words, unspaced) << "every character is shown, in order";

    const glm::ivec2 size(Canvas::ReferenceSize);
    MessageScreen::Draw(renderer, size, "ROPELINE CANNOT START", text);
    const Picture frame{size.x, size.y, renderer.ReadPixels(size)};
    const auto light = [](glm::vec3 c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; };
    EXPECT_GT(frame.Count(50, 200, 490, 760, light), 3000) << "the message is written on the panel";
    // Checks the 45 columns at either edge of the 540 wide screen, where not one light pixel may
    // appear.
    EXPECT_EQ(frame.Count(0, 0, 45, size.y, light) + frame.Count(495, 0, size.x, size.y, light), 0)
        << "and nothing of it runs off the panel's sides";
}

TEST(RenderTest, NoWidgetOfTheMainScreenReachesIntoTheBannerStrip)
{
    LineWorld line;
    for (GameObject* root : line.world.GetScene().RootObjects())
    {
        for (const Widget* widget : root->GetComponentsInChildren<Widget>(true))
        {
            const Widget::Rect rect = widget->CanvasRect();
            // PlayArea and layers at least 900 of the 960 pixels tall span the strip by their
            // nature. Only they are passed over: the widgets inside them come up in this same loop
            // and are checked on their own.
            if (widget->GetGameObject().GetName() == "PlayArea" || rect.Max.y - rect.Min.y >= 900.0f)
                continue;
            EXPECT_LE(rect.Max.y, 960.0f - 50.0f) << widget->GetGameObject().GetName();
        }
    }
}

TEST(RenderTest, TheShadersAlsoCompileAsGlslEs)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    // Compiling a shader needs a current GL context, which is why a display is opened first
    // although nothing is drawn.
    EXPECT_TRUE(GlRenderer::CompilesAsGlslEs(problem)) << problem;
}

TEST(RenderTest, AWaitingRollCostsAtMostAHundredVerticesAndOnlyTheRollsThatShowAreDrawn)
{
    const GameProcess files;
    std::ofstream layout(files.DataDir() + "/InputReelSave0.json");
    layout << R"({"InputReelGroups":[{"Index":0,"InputReels":[)";
    // Twelve reels at steps of 30 degrees fill the whole circle. The levels run from 0 to 9 and
    // then start again with 0 and 1.
    for (int reel = 0; reel < 12; ++reel)
        layout << (reel > 0 ? "," : "") << R"({"ReelLevel":)" << reel % 10 << R"(,"RotY":)" << reel * 30 << "}";
    layout << "]}]}";
    // Closing flushes the text to disk; the game opened below reads the file while this stream
    // object still exists.
    layout.close();
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    const auto started = files.OpenHere(true, problem);
    ASSERT_NE(started, nullptr) << problem;
    Game& game = *started;
    game.RunFrame(1.0 / 60.0);
    game.RunFrame(1.0 / 60.0);
    // The order matters: the frame has to run after the rolls are wound and the drawing has to
    // follow it, since the vertex count is that of the picture just drawn.
    const auto verticesWith = [&](int rolls) {
        game.WindRolls(rolls);
        game.RunFrame(1.0 / 60.0);
        display->Draw(game);
        return display->Renderer().WorldVertices();
    };

    // A roll is a core and six banded parts, whatever its strands: about a hundred vertices.
    constexpr long PerRoll = 100;
    // The cost of the scene without rolls is subtracted from the later counts, so the limits below
    // apply to the rolls alone.
    const long empty = verticesWith(0);
    const long hundred = verticesWith(100);
    // At a hundred vertices each, 2000 rolls would come to about 200000 if all were drawn. The
    // limit below is 2000, so the count must not grow with the stock.
    const long thousands = verticesWith(2000);
    EXPECT_GT(hundred, empty);
    EXPECT_LE(hundred - empty, 100 * PerRoll);
    // Of thousands, the line being wound and the one under it: twenty rolls at most.
    EXPECT_LE(thousands - empty, 20 * PerRoll);
    EXPECT_LE(empty, 20000) << "the full ring, its rope banded too";
}

// The smallest line height in canvas pixels that is still readable in a small phone's
// 360 x 640 window (capitals nine pixels tall there), which labels shrink to at most.
constexpr float SmallestReadableFont = Text::SmallestFontSize;

TEST(RenderTest, EveryScreenTextOfTheGameItsPopupsAndTheKnittingViewIsNineCapitalPixelsTallInASmallPhonesWindow)
{
    LineWorld line;
    Scene& scene = line.world.GetScene();
    const FactoryPopup* popups = nullptr;
    for (GameObject* root : scene.RootObjects())
        popups = popups != nullptr ? popups : root->GetComponent<FactoryPopup>();
    ASSERT_NE(popups, nullptr);
    // Popups are created from templates when needed, so each is instantiated here to bring its
    // texts into the scene for the scan below.
    for (const Template* popup : {&popups->PrfExtraRopeAfterMergePopup, &popups->Prf2xMoneyFirstOfferPopup,
                                  &popups->PrfAutoClickFirstOfferPopup, &popups->Prf2xSpeedFirstOfferPopup,
                                  &popups->PrfSpecialRopeAddFirstOfferPopup, &popups->PrfRateUs,
                                  &popups->PrfOfflineEarnings})
        scene.Instantiate(*popup, {270.0f, 480.0f, 0.0f}, glm::quat(1, 0, 0, 0), popups->MainCanvas);
    int texts = 0;
    for (GameObject* root : scene.RootObjects())
    {
        // Hidden ones too: the bonus buttons, the panels and the knitting view wait hidden.
        for (const Text* text : root->GetComponentsInChildren<Text>(true))
        {
            if (text->GetCanvas() == nullptr)
                continue; // a world label, sized by its depth: the test below
            ++texts;
            // The size on screen is the font size times the scale of all parents. The absolute
            // value keeps a mirrored parent, whose scale is negative, from failing a text that is
            // large enough.
            EXPECT_GE(text->FontSize * std::abs(text->GetTransform().LossyScale().y), SmallestReadableFont)
                << text->GetGameObject().GetName() << " \"" << text->Value << "\"";
        }
    }
    // Guards the loop itself: if the scan found no texts, the checks inside it would pass without
    // having looked at anything.
    EXPECT_GT(texts, 40);
}

TEST(RenderTest, AReelsPriceLabelIsNineCapitalPixelsTallInASmallPhonesWindowEvenAtTheBackOfAFullRing)
{
    LineWorld line;
    // Twelve reels fill the ring, so some labels stand at its far side, where they are drawn
    // smallest.
    line.AddReels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1});
    line.Step(2);
    line.world.GetScene().RunWillRender();
    const Camera* camera = nullptr;
    for (GameObject* root : line.world.GetScene().RootObjects())
    {
        for (const Camera* each : root->GetComponentsInChildren<Camera>(true))
            camera = each->IsMain ? each : camera;
    }
    ASSERT_NE(camera, nullptr);
    // Drawn at the projection of its place, sized by its depth, as the renderer draws it.
    const float focal = 960.0f / (2.0f * std::tan(glm::radians(camera->FieldOfView) * 0.5f));
    for (const InputReelController* reel : line.Ring().Ropes)
    {
        const Text& label = *reel->MRotationFixer->TextLabel;
        const float depth = camera->WorldToScreenPoint(label.GetTransform().Position(), {540.0f, 960.0f}).z;
        EXPECT_GE(label.FontSize * label.GetTransform().LossyScale().y * focal / depth, SmallestReadableFont) << label.Value;
    }
}

TEST(RenderTest, TheClosedMeshesWindEveryTriangleClockwiseSeenFromOutside)
{
    // The renderer draws a closed mesh's front faces only, taking clockwise for front: a mesh
    // wound the other way would show its inside alone.
    MeshLibrary meshes = GameMeshes::Library();
    for (const auto& [name, strands] : {std::pair{"RollCore", 1}, std::pair{"RollPart", 12}})
    {
        const MeshLibrary::Mesh& mesh = meshes.Get(name, strands);
        ASSERT_FALSE(mesh.Indices.empty()) << name;
        int anticlockwise = 0;
        for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
        {
            const MeshLibrary::Vertex& a = mesh.Vertices[mesh.Indices[i]];
            const MeshLibrary::Vertex& b = mesh.Vertices[mesh.Indices[i + 1]];
            const MeshLibrary::Vertex& c = mesh.Vertices[mesh.Indices[i + 2]];
            // The cross product points at a viewer who sees a, b, c run anticlockwise: (0,0),
            // (1,0), (0,1) gives +z. The vertex normals point outwards, so a positive dot product
            // means anticlockwise from outside. A triangle without area gives zero and is not
            // counted.
            const glm::vec3 facing = glm::cross(b.Position - a.Position, c.Position - a.Position);
            anticlockwise += glm::dot(facing, a.Normal + b.Normal + c.Normal) > 0.0f ? 1 : 0;
        }
        EXPECT_EQ(anticlockwise, 0) << name;
    }
}

TEST(RenderTest, ANameNobodyRegisteredCostsOneErrorLineAndDrawsAPlainSquareOrNothing)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    TestWorld world;
    world.Create("Camera").AddComponent<Camera>().IsMain = true;
    // One known and one unknown name side by side, both in front of the camera, so the unknown
    // mesh cannot be missed merely for being out of view.
    for (const auto& [mesh, x] : {std::pair{"Reel", -1.0f}, std::pair{"NoSuchMesh", 1.0f}})
        world.Create(mesh).AddComponent<MeshRenderer>(mesh).GetGameObject().GetTransform().SetPosition({x, 0.0f, -6.0f});
    GameObject& canvas = world.Create("Canvas");
    canvas.AddComponent<Canvas>();
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    for (const auto& [sprite, x] : {std::pair{"RoundedSquare", 150.0f}, std::pair{"NoSuchSprite", 390.0f}})
    {
        GameObject& node = world.Create(sprite, &canvas.GetTransform());
        node.GetTransform().SetPosition({x, 800.0f, 0.0f});
        Image& image = node.AddComponent<Image>();
        image.Size = {128.0f, 128.0f};
        image.SourceSprite = std::make_shared<Sprite>(sprite, red);
    }
    world.Step();
    const glm::ivec2 size(Canvas::ReferenceSize);
    // Two frames, because a report made on each drawing would only show up as a second line from
    // the second frame on.
    for (int frame = 0; frame < 2; ++frame)
        display->Renderer().Render(world.GetScene(), size);

    const auto errors = [&](const std::string& name) {
        int count = 0;
        for (const LogCapture::Entry& entry : world.log.Entries())
            count += entry.IsError && entry.Text.find("'" + name + "'") != std::string::npos ? 1 : 0;
        return count;
    };
    EXPECT_EQ(errors("NoSuchMesh"), 1) << "said once, however often it is drawn";
    EXPECT_EQ(errors("NoSuchSprite"), 1);
    // The total is checked too, so an error that names neither the mesh nor the sprite also fails
    // the test.
    EXPECT_EQ(world.log.ErrorCount(), 2) << "and nothing else";
    const auto reelVertices = static_cast<long>(GameMeshes::Library().Get("Reel", 1).Vertices.size());
    // Two frames were rendered, yet the count equals one reel, so it covers the last frame only
    // and the unknown mesh adds nothing to it.
    EXPECT_EQ(display->Renderer().WorldVertices(), reelVertices) << "the reel is drawn, the unknown mesh costs nothing";

    const Picture frame{size.x, size.y, display->Renderer().ReadPixels(size)};
    const auto isRed = [](glm::vec3 c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    // Two pixels in from each quad's top left corner, and its centre.
    EXPECT_TRUE(isRed(frame.At(150, 800))) << "the plate's centre";
    // The quad is 128 wide around (150, 800), so its corner is at (86, 736) and this point lies
    // two pixels inside. The other quad, around 390, is probed in the same way at 328.
    EXPECT_FALSE(isRed(frame.At(88, 738))) << "the plate's corner is rounded off";
    EXPECT_TRUE(isRed(frame.At(390, 800)));
    EXPECT_TRUE(isRed(frame.At(328, 738))) << "the unknown sprite is a plain square, corners and all";
}

TEST(RenderTest, AnActiveEnvironmentGivesItsCamerasFrameItsSkyAndLightsAndAnInactiveOneOrAnotherCamerasChangesNothing)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    TestWorld world;
    Camera& camera = world.Create("Camera").AddComponent<Camera>();
    camera.IsMain = true;
    // A reel filling the middle of the view, its coil and flanges under the light.
    GameObject& reel = world.Create("Reel");
    reel.AddComponent<MeshRenderer>("Reel");
    reel.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    const glm::ivec2 size(Canvas::ReferenceSize);
    const auto draw = [&] {
        display->Renderer().Render(world.GetScene(), size);
        return Picture{size.x, size.y, display->Renderer().ReadPixels(size)};
    };
    // Taken before any environment exists, as the reference that the later pictures are compared
    // with.
    const Picture plain = draw();

    GameObject& place = world.Create("Place");
    // A reference into the component, so the assignment below changes what is drawn, and the same
    // values can be copied to the second environment later.
    Environment::Look& look = place.AddComponent<Environment>(camera).Settings;
    look = {.Sky = {0.1f, 0.1f, 0.3f, 1.0f},
            .Horizon = Color{0.9f, 0.5f, 0.2f, 1.0f},
            .ToLight = {-1.0f, 0.2f, 0.1f},
            .KeyColor = {1.0f, 0.2f, 0.2f, 1.0f},
            .KeyIntensity = 0.3f,
            .Ambient = {0.1f, 0.1f, 0.1f, 1.0f},
            .Rim = {0.0f, 0.0f, 0.0f, 1.0f}};
    const Picture placed = draw();
    place.SetActive(false);
    const Picture hidden = draw();
    // Seen through a camera that is not the one shown.
    GameObject& other = world.Create("OtherCamera");
    other.AddComponent<Camera>();
    world.Create("OtherPlace").AddComponent<Environment>(*other.GetComponent<Camera>()).Settings = look;
    // The first environment is still inactive here, so the only active one belongs to the other
    // camera, and any change in the picture would have to come from it.
    const Picture elsewhere = draw();

    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 0.02f; };
    EXPECT_TRUE(near(plain.At(5, 5), {0.58f, 0.74f, 0.86f})) << "the default sky, top";
    EXPECT_TRUE(near(plain.At(5, 955), {0.58f, 0.74f, 0.86f})) << "and bottom";
    // Two rows below the top the blend has gone only about 0.3 percent of the way to the horizon,
    // well inside the tolerance.
    EXPECT_TRUE(near(placed.At(5, 2), glm::vec3(look.Sky))) << "the environment's sky at the top";
    EXPECT_TRUE(near(placed.At(5, 957), glm::vec3(*look.Horizon))) << "fading into its horizon at the bottom";
    EXPECT_TRUE(near(placed.At(5, 480), glm::mix(glm::vec3(look.Sky), glm::vec3(*look.Horizon), 0.5f)))
        << "halfway between them halfway down";

    // The reel's middle: dim and reddened by the environment's lights.
    const glm::vec3 lit = plain.At(270, 480);
    const glm::vec3 relit = placed.At(270, 480);
    EXPECT_LT(relit.g, lit.g * 0.6f) << "less light";
    // With ambient 0.1 and key intensity 0.3, red gets up to 0.1 + 0.3 = 0.4 and green up to 0.1 +
    // 0.06 = 0.16. Asking for a factor of 1.2 leaves room for a surface that the key light meets
    // at a slant.
    EXPECT_GT(relit.r, relit.g * 1.2f) << "and a red key light";
    // Every byte must match here, with no tolerance: nothing of the environment's lights or sky
    // may linger in the renderer after it is switched off.
    EXPECT_EQ(hidden.Pixels, plain.Pixels) << "an inactive environment draws as none";
    EXPECT_EQ(elsewhere.Pixels, plain.Pixels) << "and so does another camera's";
}

TEST(RenderTest, EachViewIsDrawnUnderItsOwnSkyOnEveryMap)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    LineWorld line;
    // Fetched only after the LineWorld exists, since it is the manager of that world's levels.
    LevelSystem::MainLevelManager& levels = *LevelSystem::MainLevelManager::Instance;
    const glm::ivec2 size(Canvas::ReferenceSize);
    // Clear of the widgets of both views and of every map's backdrop.
    const glm::ivec2 sky(120, 120);
    // Works out the colour expected at the probe: row 120 has its centre at 120.5 / 960, about
    // 0.126 of the way from sky to horizon. A look without a horizon is one colour all over.
    const auto skyOf = [&](const Environment::Look& look) {
        const float down = (static_cast<float>(sky.y) + 0.5f) / static_cast<float>(size.y);
        return look.Horizon ? glm::mix(glm::vec3(look.Sky), glm::vec3(*look.Horizon), down) : glm::vec3(look.Sky);
    };
    const auto drawnSky = [&] {
        line.Step();
        display->Renderer().Render(line.world.GetScene(), size);
        return Picture{size.x, size.y, display->Renderer().ReadPixels(size)}.At(sky.x, sky.y);
    };
    // Back to map 0 at the end: a map left takes its place with it.
    for (const int map : {0, 1, 2, 0})
    {
        // The world starts on map 0, so the first round needs no travel; the last one does,
        // because map 2 is active by then.
        if (map != levels.ActiveRopeSystem->Index)
        {
            Utility::PrefUtility::SetMapUnlocked(map, true);
            ASSERT_TRUE(levels.TravelToMap(map));
        }
        // The map's own place, built under its line; map 0 has none.
        const auto places = levels.ActiveRopeSystem->GetGameObject().GetComponentsInChildren<Environment>();
        ASSERT_EQ(places.size(), map == 0 ? 0u : 1u) << "map " << map;
        // A copy, and the default look where the map has no place of its own.
        const Environment::Look look = places.empty() ? Environment::Look{} : places.front()->Settings;
        EXPECT_LT(glm::distance(drawnSky(), skyOf(look)), 0.02f) << "map " << map << "'s line under its own sky";
        levels.ToKnittingSystem();
        EXPECT_LT(glm::distance(drawnSky(), skyOf(Environment::Look{})), 0.02f)
            << "the knitting piece under the plain sky on map " << map;
        // Back to the line before the next round, so that each map is entered and first drawn in
        // the line view.
        levels.ToRopeSystem();
    }
}

TEST(RenderTest, AMeshLitPerVertexTakesTheEnvironmentsLightsAsOneLitPerPixelDoes)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    TestWorld world;
    Camera& camera = world.Create("Camera").AddComponent<Camera>();
    camera.IsMain = true;
    // Facing the eye and the light, with no rim: the light is the same all over each face,
    // however it is worked out.
    Environment::Look& look = world.Create("Place").AddComponent<Environment>(camera).Settings;
    look.ToLight = {0.0f, 0.0f, 1.0f};
    look.KeyColor = {1.0f, 0.5f, 1.0f, 1.0f};
    look.KeyIntensity = 0.3f;
    look.Ambient = {0.2f, 0.2f, 0.3f, 1.0f};
    look.Rim = {0.0f, 0.0f, 0.0f, 1.0f};
    // The face looks straight at the light, so the key counts in full: red 0.2 + 0.3 = 0.5, green
    // 0.2 + 0.15 = 0.35 and blue 0.3 + 0.3 = 0.6.
    const glm::vec3 light = glm::vec3(look.Ambient) + glm::vec3(look.KeyColor) * look.KeyIntensity;
    MeshLibrary library = GameMeshes::Library();
    const glm::ivec2 size(Canvas::ReferenceSize);

    struct Case
    {
        const char* Mesh;
        MeshLibrary::Shading Lighting;
    };
    for (const Case& c :
         {Case{"KnitBacking", MeshLibrary::Shading::PerPixel}, Case{"Moon", MeshLibrary::Shading::PerVertex}})
    {
        const MeshLibrary::Mesh& mesh = library.Get(c.Mesh, 1);
        // Makes sure that the two meshes still use one kind of shading each; if both used the
        // same, the test would no longer compare the two.
        ASSERT_EQ(mesh.Lighting, c.Lighting) << c.Mesh;
        // The middle of its face moved to four in front of the eye.
        GameObject& shown = world.Create(c.Mesh);
        shown.AddComponent<MeshRenderer>(c.Mesh);
        glm::vec3 centre(0.0f);
        for (const MeshLibrary::Vertex& vertex : mesh.Vertices)
            centre += vertex.Position;
        centre /= static_cast<float>(mesh.Vertices.size());
        // Subtracting the mean of the vertices puts the middle of the mesh, and not its origin, on
        // the view axis, where the pixel at the centre of the screen is read.
        shown.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -4.0f) - centre);
        display->Renderer().Render(world.GetScene(), size);
        const Picture frame{size.x, size.y, display->Renderer().ReadPixels(size)};
        // A channel on the screen cannot go above 1, so the expected colour is clamped in the same
        // way.
        const glm::vec3 expected = glm::min(glm::vec3(mesh.FixedColor) * light, glm::vec3(1.0f));
        EXPECT_LT(glm::distance(frame.At(270, 480), expected), 0.02f)
            << c.Mesh << " in its own colour under the key light and the ambient";
        // Both meshes are placed at the same spot, so the first has to be hidden before the second
        // is drawn there.
        shown.SetActive(false);
    }
}
