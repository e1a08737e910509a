// ropeline_icon: draws the game's desktop icon, the first level's rope roll on the sky-blue
// plate of its buttons, from the game's own sprites, at each size a desktop's icon theme
// looks for: <directory>/<N>x<N>/apps/<name>.png.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/GameSprites.h"
#include "engine/core/Color.h"
#include "engine/render/PngWriter.h"

namespace
{
constexpr int Sizes[] = {48, 64, 128, 256};
// The scene's sky and the first rope level's red.
const Color Plate(0.58f, 0.74f, 0.86f, 1.0f);
const Color Rope(0.898f, 0.224f, 0.208f, 1.0f);
// The roll's share of the plate's side.
constexpr float RollShare = 0.72f;

// `over`, a sprite `overSize` a side tinted `tint`, laid on `under` (`size` a side) at its
// centre with the usual "over" blend.
void Lay(std::vector<std::uint8_t>& under, int size, const std::vector<std::uint8_t>& over, int overSize, Color tint)
{
    const int offset = (size - overSize) / 2;
    for (int y = 0; y < overSize; ++y)
    {
        for (int x = 0; x < overSize; ++x)
        {
            const std::uint8_t* source = &over[static_cast<std::size_t>((y * overSize + x) * 4)];
            std::uint8_t* target = &under[static_cast<std::size_t>(((y + offset) * size + x + offset) * 4)];
            const float alpha = source[3] / 255.0f;
            const float targetAlpha = target[3] / 255.0f;
            const float outAlpha = alpha + targetAlpha * (1.0f - alpha);
            for (int channel = 0; channel < 3; ++channel)
            {
                const float colour = source[channel] / 255.0f * tint[channel];
                const float below = target[channel] / 255.0f;
                const float out = outAlpha > 0.0f ? (colour * alpha + below * targetAlpha * (1.0f - alpha)) / outAlpha : 0.0f;
                target[channel] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
            }
            target[3] = static_cast<std::uint8_t>(outAlpha * 255.0f + 0.5f);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: ropeline_icon <directory> <name>\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const SpriteArt art = GameSprites::Art();
    for (const int size : Sizes)
    {
        std::vector<std::uint8_t> icon(static_cast<std::size_t>(size * size * 4), 0);
        Lay(icon, size, art.Draw("RoundedSquare", size), size, Plate);
        const int rollSize = static_cast<int>(static_cast<float>(size) * RollShare);
        Lay(icon, size, art.Draw("RopeIcon", rollSize), rollSize, Rope);
        const std::string side = std::to_string(size);
        const std::filesystem::path directory = root / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        const std::string path = (directory / (std::string(argv[2]) + ".png")).string();
        if (!PngWriter::Write(path, size, size, icon))
        {
            std::fprintf(stderr, "ropeline_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
