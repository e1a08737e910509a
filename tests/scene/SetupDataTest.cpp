/*
 * Checks how the game's set-up is read from JSON: the shipped file against the built-in values,
 * the search for a file on disk, and the handling of input that is malformed or lists the wrong
 * number of maps. Parse works on text and reports a refusal through its problem argument, while
 * Load and Find work on paths, report through the log and fall back to the built-in values. A
 * LogCapture therefore has to exist before the call whose messages it counts. Files written by the
 * tests go under temporary paths that carry the process id.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <algorithm>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "scene/SetupData.h"

TEST(SetupDataTest, TheShippedFileIsTheBuiltInDefaultWithTenDistinctLevels)
{
    LogCapture log;
    const SetupData shipped = SetupData::Load(ROPELINE_SETUP_FILE);
    const SetupData builtIn = SetupData::BuiltIn();
    EXPECT_EQ(log.ErrorCount(), 0);
    // The sizes are asserted before the loop because both tables are indexed with the same i.
    ASSERT_EQ(builtIn.RopeReelMaterials.size(), 10u);
    ASSERT_EQ(shipped.RopeReelMaterials.size(), builtIn.RopeReelMaterials.size());
    for (std::size_t i = 0; i < builtIn.RopeReelMaterials.size(); ++i)
    {
        EXPECT_EQ(shipped.RopeReelMaterials[i].RopeColor, builtIn.RopeReelMaterials[i].RopeColor);
        // Told apart at a glance: every two levels differ clearly in some channel.
        for (std::size_t j = 0; j < i; ++j)
        {
            // The largest difference among red, green and blue decides, and alpha is left out:
            // colours that differ by 0, 0.3 and 0.1 pass with 0.3. As j stays below i, ten levels
            // make 45 pairs.
            const Color difference = glm::abs(builtIn.RopeReelMaterials[i].RopeColor - builtIn.RopeReelMaterials[j].RopeColor);
            EXPECT_GT(std::max({difference.r, difference.g, difference.b}), 0.2f) << "levels " << j << " and " << i;
        }
    }
    EXPECT_EQ(builtIn.FreeIncomeDisableTimeAfterUse, 30);
}

TEST(SetupDataTest, EachMapHasAShortNameAndTheLaterOnesATableOfTheSameLengthWhoseColoursTellTheMap)
{
    // The maps' entries are for their own reader; the set-up values parse as before beside them.
    LogCapture log;
    const SetupData shipped = SetupData::Load(ROPELINE_SETUP_FILE);
    EXPECT_EQ(log.ErrorCount(), 0);
    // The same file is read a second time as plain JSON, so the names and tables are checked as
    // they are written in it.
    std::ifstream file(ROPELINE_SETUP_FILE);
    const nlohmann::json document = nlohmann::json::parse(file);
    // Skips the leading # and reads three pairs of hex digits: "#FF8000" becomes 255, 128, 0 and,
    // divided by 255, about (1, 0.5, 0). A text without hex digits at these places makes stoi
    // throw, which fails the test.
    const auto colour = [](const nlohmann::json& entry) {
        const std::string text = entry.at("Color").get<std::string>();
        return glm::vec3(std::stoi(text.substr(1, 2), nullptr, 16), std::stoi(text.substr(3, 2), nullptr, 16),
                         std::stoi(text.substr(5, 2), nullptr, 16)) /
               255.0f;
    };
    // The distance between two colours is their largest difference in any one channel, not a sum
    // over the channels.
    const auto differ = [](glm::vec3 a, glm::vec3 b) {
        const glm::vec3 difference = glm::abs(a - b);
        return std::max({difference.r, difference.g, difference.b});
    };

    const nlohmann::json& maps = document.at("Maps");
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_FALSE(maps[0].contains("RopeReelMaterials")) << "map 0's colours are the table at the top";
    // Starts with one empty palette for map 0, filled from the table at the top. Each later map
    // appends its own, so a palette's index is its map's number.
    std::vector<std::vector<glm::vec3>> palettes(1);
    for (const SetupData::MaterialEntry& level : shipped.RopeReelMaterials)
        palettes[0].push_back(glm::vec3(level.RopeColor));
    for (std::size_t map = 0; map < maps.size(); ++map)
    {
        const std::string name = maps[map].at("Name").get<std::string>();
        EXPECT_TRUE(!name.empty() && name.size() <= 10) << "fits a row of the map panel: " << name;
        // Only lower-case letters are refused; digits and spaces pass.
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), ::islower)) << name;
        if (map == 0)
            continue;
        const nlohmann::json& table = maps[map].at("RopeReelMaterials");
        ASSERT_EQ(table.size(), shipped.RopeReelMaterials.size()) << "map " << map;
        palettes.emplace_back();
        for (const nlohmann::json& level : table)
        {
            // The default makes an entry without a description fail this check instead of
            // throwing, whereas the at() calls throw when their key is absent.
            EXPECT_FALSE(level.value("Description", "").empty());
            EXPECT_EQ(level.at("MergeColor").size(), 3u);
            palettes.back().push_back(colour(level));
        }
    }

    const glm::vec3 special(shipped.SpecialRopeReelMaterial.RopeColor);
    // Map 0 gets no pass of its own here and takes part only as the other side of a comparison.
    // Counting other up to map takes each pair of maps once: with three maps of ten levels that is
    // 100 pairs for map 1 and 200 for map 2.
    for (std::size_t map = 1; map < palettes.size(); ++map)
    {
        for (std::size_t level = 0; level < palettes[map].size(); ++level)
        {
            const glm::vec3 here = palettes[map][level];
            EXPECT_GT(differ(here, special), 0.2f) << "map " << map << " level " << level << " and the special rope";
            for (std::size_t other = 0; other < map; ++other)
            {
                for (std::size_t theirs = 0; theirs < palettes[other].size(); ++theirs)
                    EXPECT_GT(differ(here, palettes[other][theirs]), 0.2f)
                        << "map " << map << " level " << level << " and map " << other << " level " << theirs;
            }
            for (std::size_t below = 0; below < level; ++below)
                EXPECT_GT(differ(here, palettes[map][below]), 0.2f)
                    << "map " << map << " levels " << below << " and " << level;
            // Consecutive levels have to differ by more than the 0.2 asked of any two. Level 0 has
            // none before it, and level - 1 would wrap round there.
            if (level > 0)
            {
                EXPECT_GT(differ(here, palettes[map][level - 1]), 0.25f) << "neighbours " << level - 1 << " and " << level;
            }
        }
    }
}

TEST(SetupDataTest, AMalformedFileIsReportedInOneLineAndTheBuiltInValuesServe)
{
    struct Case
    {
        std::string text;
        const char* problem;
    };
    // Each case pairs a file's text with a part of the message it must cause. The 20000 brackets
    // are balanced, so that text is refused for its depth and not for its syntax. In the last case
    // the materials are valid, yet one bad link still costs the whole file.
    const Case cases[] = {
        {"{ not json", "parse error"},
        {R"({"RopeReelMaterials": [{"Color": "#112233", "MergeColor": [)" + std::string(20000, '[') +
             std::string(20000, ']') + R"(]}], "SpecialRopeReelMaterial": {"Color": "#000000"}})",
         "nested deeper than 6 levels"},
        {R"({"RopeReelMaterials": [], "SpecialRopeReelMaterial": {"Color": "#000000"}})", "at least one entry"},
        {R"({"RopeReelMaterials": [{"Color": "red"}], "SpecialRopeReelMaterial": {"Color": "#000000"}})",
         "RopeReelMaterials[0].Color 'red'"},
        {R"({"RopeReelMaterials": [{"Color": "#112233"}]})", "SpecialRopeReelMaterial"},
        {R"({"RopeReelMaterials": [{"Color": "#112233"}], "SpecialRopeReelMaterial": {"Color": "#000000"},
             "RateUsLink": "www.example.com/rate"})",
         "RateUsLink 'www.example.com/rate' is not a link"},
    };
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("ropeline-setup-" + std::to_string(::getpid()) + ".json"))
                                 .string();
    for (const Case& c : cases)
    {
        // The temporary stream replaces the previous case's text and closes at the end of the
        // statement, so the file is complete when Load opens it.
        std::ofstream(path) << c.text;
        // A new capture in each pass keeps the count to this case's messages.
        LogCapture log;
        const SetupData data = SetupData::Load(path);
        // No case lists more than one material, so ten can come only from the built-in values. The
        // text is cut to 100 characters because one case runs to over 40000.
        EXPECT_EQ(data.RopeReelMaterials.size(), 10u) << c.text.substr(0, 100);
        ASSERT_EQ(log.ErrorCount(), 1) << c.text.substr(0, 100);
        EXPECT_TRUE(log.Contains(path)) << "names the file";
        EXPECT_TRUE(log.Contains(c.problem)) << log.Texts().front();
    }
    std::filesystem::remove(path);
}

TEST(SetupDataTest, TheFileBesideTheExecutableComesFirstThenTheSharedDirectoryThenOneLineAndTheBuiltInValues)
{
    // Each case's set-up files, as a tree: games/ holds the executable, share/ropeline the
    // installed data. A file's first material's description tells which one was read.
    struct Case
    {
        const char* name;
        bool beside;
        bool shared;
        const char* readDescription;
    };
    const Case cases[] = {
        {"both", true, true, "beside"},
        {"only the installed one", false, true, "shared"},
        {"neither", false, false, nullptr},
    };
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("ropeline-find-" + std::to_string(::getpid()));
    const std::string builtInDescription = SetupData::BuiltIn().RopeReelMaterials.front().Description;
    for (const Case& c : cases)
    {
        // Without this, a file written for one case would still be found in the next.
        fs::remove_all(root);
        fs::create_directories(root / "games");
        fs::create_directories(root / "share" / "ropeline");
        // Writes a small set-up that parses without complaint; its single material tells it from
        // the built-in table of ten.
        auto write = [](const fs::path& path, const char* description) {
            std::ofstream(path) << R"({"RopeReelMaterials": [{"Description": ")" << description
                                << R"(", "Color": "#112233"}], "SpecialRopeReelMaterial": {"Color": "#000000"}})";
        };
        if (c.beside)
            write(root / "games" / SetupData::FileName, "beside");
        if (c.shared)
            write(root / "share" / "ropeline" / SetupData::FileName, "shared");
        LogCapture log;
        // Only the executable's directory is passed in. The installed data is found from there, in
        // share/ropeline beside that directory.
        const SetupData data = SetupData::Find((root / "games").string());
        // Finding no file at all is not an error either: that case logs one line of a lower kind,
        // which names both places searched.
        EXPECT_EQ(log.ErrorCount(), 0) << c.name;
        if (c.readDescription != nullptr)
        {
            ASSERT_EQ(data.RopeReelMaterials.size(), 1u) << c.name;
            EXPECT_EQ(data.RopeReelMaterials.front().Description, c.readDescription) << c.name;
            EXPECT_TRUE(log.Entries().empty()) << c.name;
        }
        else
        {
            EXPECT_EQ(data.RopeReelMaterials.front().Description, builtInDescription);
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_TRUE(log.Contains((root / "games" / SetupData::FileName).string()));
            EXPECT_TRUE(log.Contains((root / "share" / "ropeline" / SetupData::FileName).string()));
        }
    }
    fs::remove_all(root);
}

TEST(SetupDataTest, MapsAreNamedEntriesOnePerMapAndEachLaterOneHasATableAsLongAsTheFirst)
{
    const SetupData shipped = SetupData::BuiltIn();
    ASSERT_EQ(shipped.Maps.size(), SetupData::MapCount);
    // Starts at 1 because map 0 takes its colours from the table at the top.
    for (std::size_t map = 1; map < shipped.Maps.size(); ++map)
    {
        ASSERT_EQ(shipped.Maps[map].RopeReelMaterials.size(), shipped.RopeReelMaterials.size()) << map;
        for (std::size_t level = 0; level < shipped.RopeReelMaterials.size(); ++level)
        {
            EXPECT_NE(shipped.Maps[map].RopeReelMaterials[level].RopeColor, shipped.RopeReelMaterials[level].RopeColor)
                << "a level's colour tells the map: map " << map << ", level " << level;
        }
    }

    // The outer brace is left open, so that a case can add its Maps entry before closing it, or
    // close it at once to have none.
    const std::string base = R"({"RopeReelMaterials": [{"Color": "#112233"}, {"Color": "#445566"}],
                                 "SpecialRopeReelMaterial": {"Color": "#000000"})";
    // Has two entries like the materials in base, so a map that uses it passes the length check.
    const std::string table = R"([{"Color": "#AA0000"}, {"Color": "#00AA00"}])";
    struct Case
    {
        std::string maps;
        const char* problem;
    };
    // The three cases that give a list name three maps, so what is refused is the one detail each
    // gets wrong: a table of one entry where two are needed, a later map without a table, an empty
    // name.
    const Case cases[] = {
        {R"({"Name": "A"})", "Maps must be a list"},
        {R"([{"Name": "A"}, {"Name": "B", "RopeReelMaterials": [{"Color": "#AA0000"}]},
            {"Name": "C", "RopeReelMaterials": )" + table + "}]",
         "Maps[1].RopeReelMaterials has 1 entries; it needs 2"},
        {R"([{"Name": "A"}, {"Name": "B", "RopeReelMaterials": )" + table + R"(}, {"Name": "C"}])",
         "RopeReelMaterials"},
        {R"([{"Name": ""}, {"Name": "B", "RopeReelMaterials": )" + table + R"(}, {"Name": "C", "RopeReelMaterials": )" +
             table + "}]",
         "Maps[0].Name is empty"},
    };
    for (const Case& c : cases)
    {
        std::string problem;
        // A refusal comes back as an empty result with the reason in problem. Unlike a wrong
        // number of maps, these mistakes make the whole text fail.
        EXPECT_FALSE(SetupData::Parse(base + R"(, "Maps": )" + c.maps + "}", problem)) << c.maps;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }

    std::string problem;
    const auto withoutMaps = SetupData::Parse(base + "}", problem);
    ASSERT_TRUE(withoutMaps) << problem;
    ASSERT_EQ(withoutMaps->Maps.size(), SetupData::MapCount) << "a set-up written before there were maps still reads";
    // Default names count from one, so the entry at index 2 is MAP 3.
    EXPECT_EQ(withoutMaps->Maps[2].Name, "MAP 3");
}

TEST(SetupDataTest, AMapsListOfAnotherLengthThanTheGamesMapsCostsOneErrorLineAndEveryMapStillHasItsEntry)
{
    // Ends inside the open Maps list; the helper below adds the entries and closes both the list
    // and the object.
    const std::string base = R"({"RopeReelMaterials": [{"Color": "#112233"}, {"Color": "#445566"}],
                                 "SpecialRopeReelMaterial": {"Color": "#000000"}, "Maps": [)";
    const std::string table = R"([{"Color": "#AA0000"}, {"Color": "#00AA00"}])";
    // `count` entries named M1, M2, ...; every one after the first with a table of its own.
    auto maps = [&](std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i)
        {
            // Starting from a std::string makes each + join text. A count of 2 gives {"Name":
            // "M1"}, then a comma and {"Name": "M2", ...} with the two-colour table.
            list += std::string(i == 0 ? "" : ", ") + R"({"Name": "M)" + std::to_string(i + 1) + R"(")" +
                    (i == 0 ? "" : R"(, "RopeReelMaterials": )" + table) + "}";
        }
        return base + list + "]}";
    };
    struct Case
    {
        const char* what;
        std::size_t listed;
        const char* problem;
    };
    const Case cases[] = {
        {"a map short: the last takes its default name and map 0's colours", SetupData::MapCount - 1,
         "the others take their default names and map 0's colours: MAP "},
        {"a map too many: it is not read", SetupData::MapCount + 1, "the others are not read"},
    };
    // Both lengths are read with a warning instead of being refused, so Parse must return a value
    // here and report the mismatch through the log.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string problem;
        const auto data = SetupData::Parse(maps(c.listed), problem);
        ASSERT_TRUE(data) << "the rest of the file is read: " << problem;
        ASSERT_EQ(log.ErrorCount(), 1) << "one line says so";
        EXPECT_TRUE(log.Contains(c.problem)) << log.Texts().front();
        EXPECT_TRUE(log.Contains("Maps lists " + std::to_string(c.listed))) << log.Texts().front();
        ASSERT_EQ(data->Maps.size(), SetupData::MapCount) << "one entry per map of the game, whatever the file lists";
        for (std::size_t map = 0; map < SetupData::MapCount; ++map)
        {
            const bool listed = map < c.listed;
            // Listed maps keep the names from the text and the rest take the default. With three
            // maps and two listed, the names are M1, M2 and MAP 3; with four listed, M1 to M3
            // remain and M4 is dropped.
            EXPECT_EQ(data->Maps[map].Name, (listed ? "M" : "MAP ") + std::to_string(map + 1)) << "map " << map;
            // An empty table stands for map 0's colours, so both map 0 and a map that was not
            // listed have 0 entries, while a listed later map has its 2.
            EXPECT_EQ(data->Maps[map].RopeReelMaterials.size(), listed && map > 0 ? 2u : 0u)
                << "map " << map << ": its own table, or map 0's colours";
        }
    }

    // The counter-check: with the exact number of maps the same text must log no error, so the
    // lines counted above come from the length alone.
    LogCapture log;
    std::string problem;
    ASSERT_TRUE(SetupData::Parse(maps(SetupData::MapCount), problem)) << problem;
    EXPECT_EQ(log.ErrorCount(), 0) << "a list of every map says nothing";
}
