#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <algorithm>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "scene/SetupData.h"

TEST(SetupDataTest, TheShippedFileIsTheBuiltInDefaultWithTenDistinctLevels)
{
    LogCapture log;
    const SetupData shipped = SetupData::Load(ROPELINE_SETUP_FILE);
    const SetupData builtIn = SetupData::BuiltIn();
    EXPECT_EQ(log.ErrorCount(), 0);
    ASSERT_EQ(builtIn.RopeReelMaterials.size(), 10u);
    ASSERT_EQ(shipped.RopeReelMaterials.size(), builtIn.RopeReelMaterials.size());
    for (std::size_t i = 0; i < builtIn.RopeReelMaterials.size(); ++i)
    {
        EXPECT_EQ(shipped.RopeReelMaterials[i].RopeColor, builtIn.RopeReelMaterials[i].RopeColor);
        // Told apart at a glance: every two levels differ clearly in some channel.
        for (std::size_t j = 0; j < i; ++j)
        {
            const Color difference = glm::abs(builtIn.RopeReelMaterials[i].RopeColor - builtIn.RopeReelMaterials[j].RopeColor);
            EXPECT_GT(std::max({difference.r, difference.g, difference.b}), 0.2f) << "levels " << j << " and " << i;
        }
    }
    EXPECT_EQ(builtIn.FreeIncomeDisableTimeAfterUse, 30);
}

TEST(SetupDataTest, AMalformedFileIsReportedInOneLineAndTheBuiltInValuesServe)
{
    struct Case
    {
        std::string text;
        const char* problem;
    };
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
        std::ofstream(path) << c.text;
        LogCapture log;
        const SetupData data = SetupData::Load(path);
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
        fs::remove_all(root);
        fs::create_directories(root / "games");
        fs::create_directories(root / "share" / "ropeline");
        auto write = [](const fs::path& path, const char* description) {
            std::ofstream(path) << R"({"RopeReelMaterials": [{"Description": ")" << description
                                << R"(", "Color": "#112233"}], "SpecialRopeReelMaterial": {"Color": "#000000"}})";
        };
        if (c.beside)
            write(root / "games" / SetupData::FileName, "beside");
        if (c.shared)
            write(root / "share" / "ropeline" / SetupData::FileName, "shared");
        LogCapture log;
        const SetupData data = SetupData::Find((root / "games").string());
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
