#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "support/GameProcess.h"
#include "support/LineWorld.h"

namespace
{
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    glm::vec3 At(int x, int y) const
    {
        const std::uint8_t* p = &Pixels[static_cast<std::size_t>((y * Width + x) * 4)];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Pixels of the rectangle for which `test` holds.
    template <class Test> int Count(int x0, int y0, int x1, int y1, Test test) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }
};

Picture Load(const std::string& path)
{
    Picture picture;
    int channels = 0;
    std::uint8_t* data = stbi_load(path.c_str(), &picture.Width, &picture.Height, &channels, 4);
    if (data != nullptr)
    {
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
    const auto run = game.Run("wait 1\nscreenshot " + early + "\nwait 4\nscreenshot " + later + "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    const Picture picture = Load(early);
    ASSERT_EQ(picture.Width, 540) << run.Err;
    ASSERT_EQ(picture.Height, 960);

    // The ring's region holds each rope colour.
    const auto red = [](glm::vec3 c) { return c.r > 0.4f && c.g < c.r * 0.5f && c.b < c.r * 0.5f; };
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
    EXPECT_EQ(picture.Count(0, 912, 540, 960, [&](glm::vec3 c) { return glm::distance(c, strip) > 0.02f; }), 0);
    const Picture bannered = Load(later);
    ASSERT_EQ(bannered.Width, 540);
    EXPECT_GT(bannered.Count(0, 912, 540, 960, [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f; }), 15000)
        << "the test banner fills the strip";
    std::filesystem::remove(early);
    std::filesystem::remove(later);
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
    EXPECT_LT(before.Count(90, 170, 450, 630, red) + before.Count(90, 170, 450, 630, green), 50) << "nothing knitted yet";
    const Picture after = Load(knitted);
    EXPECT_GT(after.Count(90, 400, 450, 630, green), 3000) << "the lower half, knitted first";
    EXPECT_GT(after.Count(90, 170, 450, 400, red), 3000) << "the upper half";
    std::filesystem::remove(empty);
    std::filesystem::remove(knitted);
}

TEST(RenderTest, NoWidgetOfTheMainScreenReachesIntoTheBannerStrip)
{
    LineWorld line;
    for (GameObject* root : line.world.GetScene().RootObjects())
    {
        for (const Widget* widget : root->GetComponentsInChildren<Widget>(true))
        {
            const Widget::Rect rect = widget->CanvasRect();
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
    EXPECT_TRUE(GlRenderer::CompilesAsGlslEs(problem)) << problem;
}
