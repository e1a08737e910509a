#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
// The folders bottom to top, as docs/architecture.md states them: a folder includes its own and
// those below it. The game's own folders, whose singletons reach each other, are one level
// between the economy and the scene.
const std::map<std::string, int> Levels = {
    {"engine", 0},     {"objectflow", 1}, {"publisher", 1}, {"economy", 2}, {"ads", 3},
    {"effects", 3},    {"flow", 3},       {"knitting", 3},  {"production", 3},
    {"ui", 3},         {"upgrades", 3},   {"scene", 4},     {"art", 4},   {"app", 5},
};
} // namespace

TEST(FolderOrderTest, EachFolderIncludesOnlyItsOwnAndThoseBelowItAndTheGameNeverTheRendererOrSdl)
{
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    int checked = 0;
    for (const auto& [folder, level] : Levels)
    {
        // The game's folders and the libraries under them draw nothing themselves.
        const bool drawsNothing = level >= 1 && level <= 3;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(ROPELINE_SOURCE_DIR) / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp")
                continue;
            ++checked;
            std::ifstream in(entry.path());
            const std::string file = fs::relative(entry.path(), ROPELINE_SOURCE_DIR).string();
            for (std::string line; std::getline(in, line);)
            {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const std::string target = match[1];
                const auto found = Levels.find(target.substr(0, target.find('/')));
                if (found != Levels.end())
                {
                    // Within a level, only the game's own folders reach each other.
                    const bool below = found->second < level || found->first == folder || (level == 3 && found->second == 3);
                    EXPECT_TRUE(below) << file << " includes " << target;
                }
                if (drawsNothing)
                {
                    EXPECT_FALSE(target.starts_with("engine/render/")) << file << " includes " << target;
                    EXPECT_FALSE(target.starts_with("SDL")) << file << " includes " << target;
                }
            }
        }
    }
    EXPECT_GT(checked, 300);
}
