/*
 * Checks text drawing from a glyph atlas at three depths: the distance field computed from a
 * coverage raster, the sharpness of letters rendered in a window, and the cache that stores a
 * baked atlas on disk. The field test compares bytes with distances worked out by formula. The
 * cache tests first encode and decode in memory, then let successive loads share one directory
 * whose file is altered between them. Line height serves there as the marker that tells a stored
 * atlas from a freshly made one.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Display.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/TextAtlasCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace
{
// A raster of `width` x `height` pixels, covered (255) where `covered` holds at the pixel's
// centre.
template <class Covered> std::vector<std::uint8_t> Raster(int width, int height, Covered covered)
{
    // Rows follow one another without padding, so pixel (x, y) sits at y * width + x.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * width + x)] = covered(x + 0.5, y + 0.5) ? 255 : 0;
    return pixels;
}
} // namespace

TEST(TextAtlasTest, TheDistanceFieldHoldsEachSamplesEuclideanDistanceToTheOutlineInSamples)
{
    // The raster has Step pixels to each field sample along both axes, and distances are measured
    // in samples. Spread is the distance at which a value saturates: 4 samples inside gives 0.5 +
    // 4 / 8 = 1, stored as 255, and 4 samples outside gives 0.
    constexpr int Step = 4;
    constexpr float Spread = 4.0f;
    // The value a sample at `distance` samples inside the outline (negative outside) holds.
    const auto expected = [](double distance) { return std::clamp(0.5 + distance / (2.0 * Spread), 0.0, 1.0) * 255.0; };

    // A straight edge down the middle, covered left of it.
    const std::vector<std::uint8_t> half = TextAtlas::DistanceField(
        Raster(64, 16, [](double x, double) { return x < 32.0; }), 64, 16, Step, Spread);
    ASSERT_EQ(half.size(), 16u * 4u);
    for (int column = 0; column < 16; ++column)
    {
        // A sample's centre lies at (column + 0.5) * Step pixels. Column 7 is centred on 30, half
        // a sample inside, so it should hold 0.5625 * 255, about 143; column 8 is centred on 34
        // and should hold about 112.
        const double inside = (32.0 - (column + 0.5) * Step) / Step;
        EXPECT_NEAR(half[static_cast<std::size_t>(2 * 16 + column)], expected(inside), 1.0) << "column " << column;
    }

    // A disc: the distance is Euclidean along every direction, not counted in steps along
    // the axes.
    constexpr double Radius = 40.0;
    const auto inDisc = [](double x, double y) { return std::hypot(x - 64.0, y - 64.0) < Radius; };
    const std::vector<std::uint8_t> disc = TextAtlas::DistanceField(Raster(128, 128, inDisc), 128, 128, Step, Spread);
    ASSERT_EQ(disc.size(), 32u * 32u);
    double worst = 0.0;
    for (int row = 0; row < 32; ++row)
    {
        for (int column = 0; column < 32; ++column)
        {
            const double inside = (Radius - std::hypot((column + 0.5) * Step - 64.0, (row + 0.5) * Step - 64.0)) / Step;
            // Beyond Spread the value is clamped and no longer tells the distance, so only samples
            // in the band around the outline count towards the worst error.
            if (std::abs(inside) < Spread)
                worst = std::max(worst, std::abs(disc[static_cast<std::size_t>(row * 32 + column)] - expected(inside)));
        }
    }
    // One sample of distance is 255 / 8, about 31.9 levels, so a fifth of it allows an error of
    // about 6.4.
    EXPECT_LT(worst, 255.0 / (2.0 * Spread) * 0.2) << "within a fifth of a sample of the true distance";

    // Nothing covered: everything as far outside as the field says.
    const std::vector<std::uint8_t> empty =
        TextAtlas::DistanceField(Raster(8, 8, [](double, double) { return false; }), 8, 8, Step, Spread);
    // An 8 x 8 raster at four pixels a sample leaves 2 x 2 values.
    EXPECT_EQ(empty, std::vector<std::uint8_t>(4, 0));
}

TEST(TextAtlasTest, TextInAWindowThreeTimesTheCanvasHasEdgesWithinOnePixel)
{
    // A 1620 x 2880 window: a phone of pixel ratio 3, or a large desktop window.
    constexpr int Scale = 3;
    const glm::ivec2 size = glm::ivec2(Canvas::ReferenceSize) * Scale;
    std::string problem;
    const auto display = Display::Open(true, problem, size);
    ASSERT_NE(display, nullptr) << problem;
    TestWorld world;
    GameObject& canvas = world.Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& node = world.Create("TxtBig", &canvas.GetTransform());
    node.GetTransform().SetPosition({270.0f, 480.0f, 0.0f});
    Text& text = node.AddComponent<Text>();
    text.Size = {400.0f, 100.0f};
    text.Value = "III";
    text.FontSize = 40.0f;
    text.TextColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    world.Step();
    display->Renderer().Render(world.GetScene(), size);
    const std::vector<std::uint8_t> pixels = display->Renderer().ReadPixels(size);

    // Along the row through the middle of the letters, from the background's brightness to
    // the text's black: every edge of the stems is found, and between background and black it
    // takes at most one pixel; glyphs stretched from a smaller raster smear it over several.
    const int y = 480 * Scale;
    // A pixel takes four bytes, and the offset of 1 reads its second channel.
    const auto brightness = [&](int x) {
        return pixels[static_cast<std::size_t>((y * size.x + x) * 4 + 1)] / 255.0;
    };
    // Levels below are relative to this one, so the thresholds do not depend on the exact
    // background colour. The assertion keeps the divisor well away from zero.
    const double background = brightness(10);
    ASSERT_GT(background, 0.5);
    int edges = 0;
    int widest = 0;
    int run = 0;
    bool dark = false;
    for (int x = 0; x < size.x; ++x)
    {
        const double level = brightness(x) / background;
        // A pixel between 5% and 95% of the background belongs to a transition and only lengthens
        // the run. The next settled pixel ends the run: if it lies on the other side from the last
        // settled one, an edge is counted, otherwise the run is dropped. Levels 1, 0.5, 0 give one
        // edge of width 1.
        if (level > 0.05 && level < 0.95)
        {
            ++run;
            continue;
        }
        if ((level <= 0.05) != dark)
        {
            ++edges;
            widest = std::max(widest, run);
            dark = level <= 0.05;
        }
        run = 0;
    }
    EXPECT_EQ(edges, 2 * 3) << "both sides of the three stems";
    EXPECT_LE(widest, 1) << "device pixels between background and text at an edge";
}

TEST(TextAtlasCacheTest, AKeptAtlasIsTakenOnlyForTheFontItWasMadeFromWholeAndUndamaged)
{
    TextAtlas::Baked baked;
    baked.LineHeight = 56.0f;
    // The field holds UsedHeight rows of Size bytes each, so these two values have to agree.
    baked.UsedHeight = 3;
    baked.Field.assign(3 * TextAtlas::Size, 128);
    baked.Glyphs['A'].Advance = 31.0f;
    const std::string font = "the font's bytes";
    const std::string kept = TextAtlasCache::Encode(font, baked);

    const auto read = TextAtlasCache::Decode(font, kept);
    ASSERT_TRUE(read.has_value()) << "the atlas made from the same bytes is taken";
    EXPECT_EQ(read->LineHeight, 56.0f);
    EXPECT_EQ(read->UsedHeight, 3);
    EXPECT_EQ(read->Field, baked.Field);
    EXPECT_EQ(read->Glyphs['A'].Advance, 31.0f);

    // Flipping one bit in the middle leaves the length as it was, so a check of the size alone
    // could not refuse this copy.
    std::string damaged = kept;
    damaged[damaged.size() / 2] ^= 1;
    const struct
    {
        const char* what;
        std::string font;
        std::string bytes;
    } refused[] = {
        {"another font", "the font's bytez", kept},
        {"a longer font of the same start", font + "!", kept},
        {"a file cut short", font, kept.substr(0, kept.size() - 1)},
        {"a file with a byte more", font, kept + "x"},
        {"a file with one byte of its field changed", font, damaged},
        {"an empty file", font, ""},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(TextAtlasCache::Decode(c.font, c.bytes).has_value()) << c.what << " is not taken";
}

TEST(TextAtlasCacheTest, AFirstLoadKeepsTheFieldAndTheNextTakesItWithoutMakingItAgain)
{
    std::string problem;
    const auto display = Display::Open(true, problem);
    ASSERT_NE(display, nullptr) << problem;
    const std::string directory =
        (std::filesystem::temp_directory_path() / ("ropeline-atlas-" + std::to_string(::getpid()))).string();
    // Clears what an earlier run under the same process id may have left, so that the first load
    // really finds nothing kept.
    std::filesystem::remove_all(directory);

    TextAtlas first;
    ASSERT_TRUE(first.Load("DejaVu Sans:bold", directory, problem)) << problem;
    const std::string file = directory + "/" + TextAtlasCache::FileName;
    ASSERT_TRUE(std::filesystem::exists(file)) << "a first load keeps what it made";

    // What the next load shows is what the file holds: a field made again would not have
    // this line height.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // A kept atlas is matched against the font's bytes, not its name, so the whole font file is
    // read, in binary mode.
    std::ifstream fontIn(TextAtlas::FontFile("DejaVu Sans:bold"), std::ios::binary);
    ASSERT_TRUE(fontIn.good());
    const std::string font((std::istreambuf_iterator<char>(fontIn)), std::istreambuf_iterator<char>());
    std::optional<TextAtlas::Baked> kept = TextAtlasCache::Decode(font, bytes);
    ASSERT_TRUE(kept.has_value()) << "the file is the font's";
    EXPECT_EQ(kept->LineHeight, first.LineHeight());
    kept->LineHeight = 7.0f;
    TextAtlasCache(directory).Write(font, *kept);

    TextAtlas second;
    ASSERT_TRUE(second.Load("DejaVu Sans:bold", directory, problem)) << problem;
    EXPECT_EQ(second.LineHeight(), 7.0f) << "the second load takes the kept atlas";
    EXPECT_EQ(second.Find('W')->Advance, first.Find('W')->Advance) << "with the glyphs the first one made";

    // The temporary stream closes at the end of the statement, so the new contents are written
    // before the third load opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not an atlas";
    TextAtlas third;
    ASSERT_TRUE(third.Load("DejaVu Sans:bold", directory, problem)) << problem;
    EXPECT_EQ(third.LineHeight(), first.LineHeight()) << "a damaged file is made anew";
    EXPECT_TRUE(TextAtlasCache(directory).Read(font).has_value()) << "and replaced by a sound one";
    std::filesystem::remove_all(directory);
}
