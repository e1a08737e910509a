#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
// The folders bottom to top, as docs/architecture.md states them: a folder includes its own
// headers and those of the levels below it, never one of its own level (its neighbours know
// nothing of each other) or above. The game's logic sits in levels of its own, under its menus.
const std::vector<std::vector<std::string>> Levels = {
    {"engine"},
    {"objectflow", "publisher"},
    {"economy"},
    {"effects"},
    {"ads", "production"},
    {"knitting", "upgrades"},
    {"flow"},
    {"ui"},
    {"scene", "art"},
    {"app"},
};

std::map<std::string, int> LevelOfFolder()
{
    std::map<std::string, int> levels;
    for (std::size_t level = 0; level < Levels.size(); ++level)
    {
        for (const std::string& folder : Levels[level])
            levels[folder] = static_cast<int>(level);
    }
    return levels;
}

// The project folders a file includes from, by its include lines.
std::vector<std::string> IncludedTargets(const fs::path& path)
{
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> targets;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, include))
            targets.push_back(match[1]);
    }
    return targets;
}
} // namespace

TEST(FolderOrderTest, EachFolderIncludesOnlyItsOwnAndThoseBelowItAndTheGameNeverTheRendererOrSdl)
{
    const std::map<std::string, int> levelOf = LevelOfFolder();
    // Between the engine and the scene: the libraries, the economy, the game's logic and its
    // menus, none of which draws anything itself.
    const int firstDrawing = levelOf.at("scene");
    int checked = 0;
    for (const auto& [folder, level] : levelOf)
    {
        const bool drawsNothing = level >= 1 && level < firstDrawing;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(ROPELINE_SOURCE_DIR) / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp")
                continue;
            ++checked;
            const std::string file = fs::relative(entry.path(), ROPELINE_SOURCE_DIR).string();
            for (const std::string& target : IncludedTargets(entry.path()))
            {
                const std::string targetFolder = target.substr(0, target.find('/'));
                const auto found = levelOf.find(targetFolder);
                if (found != levelOf.end())
                {
                    EXPECT_TRUE(found->first == folder || found->second < level)
                        << file << " (level " << level << ") includes " << target << " (level " << found->second
                        << "): " << (found->second == level ? "a neighbour of its own level" : "a folder above it");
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
