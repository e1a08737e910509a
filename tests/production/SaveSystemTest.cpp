/*
 * Checks how the reels of each map are written to and read from one JSON file per map. The first
 * tests use the text alone, through ToJson and FromJson; the later ones run a game on files held
 * in memory and look at what was written, logged or moved aside. A layout that reads as empty and
 * one that cannot be read are different results: the first is an empty ring, the second no value
 * and an error. World.writes and the log keep growing, so tests clear them just before the action
 * they check.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/FileSystemHelper.h"

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"
#include "economy/SaveSystem.h"
#include "flow/MainLevelManager.h"
#include "publisher/AnalyticsLog.h"
#include "support/LineWorld.h"
#include "support/TestWorld.h"

using ::testing::ElementsAre;
using Utility::SaveSystem;

TEST(SaveSystemTest, WritesTheCompactJsonOfTheLayoutInDeclaredOrder)
{
    DataRopeSystem data;
    // Both angles are exact binary fractions, so their text does not depend on how floats are
    // rounded.
    data.InputReelGroups.push_back({0, {{0, 37.5f}, {2, 157.5f}}});
    EXPECT_EQ(SaveSystem::ToJson(data),
              R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":37.5},{"ReelLevel":2,"RotY":157.5}]}]})");
    data.InputReelGroups[0].InputReels.clear();
    EXPECT_EQ(SaveSystem::ToJson(data), R"({"InputReelGroups":[{"Index":0,"InputReels":[]}]})");
    EXPECT_EQ(SaveSystem::FileName(3), "InputReelSave3.json");

    DataRopeSystem precise;
    // 0.1f has no exact binary form. The point here is that its text is valid JSON that reads
    // back.
    precise.InputReelGroups.push_back({0, {{1, 0.1f}}});
    const auto back = SaveSystem::FromJson(SaveSystem::ToJson(precise));
    ASSERT_TRUE(back.has_value());
    EXPECT_THAT(back->ReelLevels(), ElementsAre(1));
}

// Order of keys, spacing, unknown keys and absent fields do not matter. Reels of several groups
// come out as one list in file order, and a file without groups is an empty layout, not a failure.
TEST(SaveSystemTest, ReadsAnyValidJsonOfTheShape)
{
    LogCapture log;
    struct Case
    {
        const char* text;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {R"({"InputReelGroups":[]})", {}},
        {R"({"InputReelGroups":[{"Index":0,"InputReels":[]}]})", {}},
        {"{ \"Other\": 1,\n \"InputReelGroups\" : [ { \"InputReels\": [ {\"RotY\": 3, \"ReelLevel\": 4} ], \"Index\": 0 } ] }", {4}},
        {R"({"InputReelGroups":[{"InputReels":[{"ReelLevel":1}]},{"InputReels":[{"ReelLevel":2},{"ReelLevel":0}]}]})", {1, 2, 0}},
        {"{}", {}},
    };
    for (const Case& c : cases)
    {
        const auto data = SaveSystem::FromJson(c.text);
        ASSERT_TRUE(data.has_value()) << c.text;
        EXPECT_EQ(data->ReelLevels(), c.levels) << c.text;
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// One wrong type anywhere on the way to a reel level refuses the whole text, even a number written
// as a string or with a fraction. The caller gets no value in place of a partial ring.
TEST(SaveSystemTest, AFileNotOfTheShapeGivesNoLayoutAndOneErrorLine)
{
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"InputReelGroups": "none"})",
        R"({"InputReelGroups":[{"InputReels": {"ReelLevel": 1}}]})",
        R"({"InputReelGroups":[{"InputReels":[{"ReelLevel":"1"}]}]})",
        R"({"InputReelGroups":[{"InputReels":[{"ReelLevel":1.5}]}]})",
        R"({"InputReelGroups":[{"InputReels":[7]}]})",
    };
    for (const char* text : cases)
    {
        // Made anew for each text, so that exactly one line is expected every time.
        LogCapture log;
        EXPECT_FALSE(SaveSystem::FromJson(text).has_value()) << text;
        EXPECT_THAT(log.Texts(), ElementsAre("ReadRopeSystemInputReels ERROR")) << text;
    }
}

TEST(SaveSystemTest, ALayoutNestedDeeperThanTheFormatIsRefusedBeforeItIsParsed)
{
    // Left open after RotY, so that the loop can put a number there inside as many nested lists as
    // it wants. A single list is already one level more than a layout has.
    const std::string reel = R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":2,"RotY":)";
    for (const auto& [extra, read] : {std::pair{0, true}, {1, false}, {20000, false}})
    {
        LogCapture log;
        const std::string text = reel + std::string(extra, '[') + "0" + std::string(extra, ']') + "}]}]}";
        EXPECT_EQ(SaveSystem::FromJson(text).has_value(), read) << extra << " lists in the reel";
        EXPECT_EQ(log.ErrorCount(), read ? 0 : 1) << extra << " lists in the reel";
    }
}

// Unlike a wrong type, a level out of range costs just that reel. Here -1 and 99999999999, which
// is more than a 32-bit int can hold, are dropped with one error each, and 2 and 3 stay in order.
TEST(SaveSystemTest, AReelOfALevelNoGameMakesIsLeftOutWithOneErrorLine)
{
    LogCapture log;
    const auto data = SaveSystem::FromJson(
        R"({"InputReelGroups":[{"InputReels":[{"ReelLevel":-1},{"ReelLevel":2},{"ReelLevel":99999999999},{"ReelLevel":3}]}]})");
    ASSERT_TRUE(data.has_value());
    EXPECT_THAT(data->ReelLevels(), ElementsAre(2, 3));
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST(SaveSystemTest, TheLayoutSurvivesARestartAndStartUpWritesNothingBack)
{
    LineWorld line;
    const std::string file = SaveSystem::FileName(0);
    EXPECT_FALSE(line.world.files.Files.contains(file)) << "a fresh start saves nothing";
    EXPECT_TRUE(line.world.log.Contains("Data read in:'memory/InputReelSave0.json'"));
    EXPECT_TRUE(line.world.log.Contains("READ ERROR"));
    EXPECT_EQ(line.world.log.ErrorCount(), 0) << "a file not written yet is no error";

    line.Line().AddNewInputReel(0);
    line.Line().AddNewInputReel(2);
    const std::string saved = line.world.files.Files.at(file);
    // The ring is spread evenly: with two reels the second sits at 360 / 2 = 180 degrees.
    EXPECT_EQ(saved, R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":0,"RotY":0},{"ReelLevel":2,"RotY":180}]}]})");

    // The next launch, on the same files.
    line.world.writes.clear();
    line.world.engine.LoadScene("Main");
    line.Step(2);
    EXPECT_THAT(line.Levels(), ElementsAre(0, 2));
    EXPECT_EQ(line.world.files.Files.at(file), saved);
    // Other stores may write during start-up, so just the layout file is looked for.
    EXPECT_TRUE(std::none_of(line.world.writes.begin(), line.world.writes.end(),
                             [&](const StoreWrite& write) { return write.Name == file; }))
        << "the ring read is not written back";
}

TEST(SaveSystemTest, ATravelWritesWhichMapIsPlayedAndNoLayoutItDidNotChange)
{
    LineWorld line;
    line.Line().AddNewInputReel(0);
    line.Line().AddNewInputReel(2);
    Utility::PrefUtility::SetMapUnlocked(1, true);
    LevelSystem::MainLevelManager& levels = *LevelSystem::MainLevelManager::Instance;
    // To map 1 before it has a layout, back to map 0's, and to map 1's once it has one.
    for (const int map : {1, 0, 1})
    {
        line.world.writes.clear();
        ASSERT_TRUE(levels.TravelToMap(map));
        std::vector<std::string> written;
        for (const StoreWrite& write : line.world.writes)
        {
            // The analytics log and the last-seen time keep their own clocks.
            if (write.Name != AnalyticsLog::FileName && write.Name != Utility::PrefUtility::PREF_LAST_SEEN_TIME)
                written.push_back(write.Name);
        }
        EXPECT_THAT(written, ElementsAre("PREF_CURRENT_ROPE_SYSTEM"))
            << "to map " << map << ": its ring is read, not written";
        // Done after the check, so the layout written here is not counted as part of the travel;
        // the next pass clears it from the record. It gives map 1 the ring that the last travel
        // reads.
        if (map == 1 && line.Levels().empty())
            line.Line().AddNewInputReel(1);
    }
    EXPECT_THAT(line.Levels(), ElementsAre(1)) << "map 1's ring as it was left";
}

// A reel counts as added only when its layout could be saved, so the ring and its file do not
// drift apart. The special rope is left out of the file, and adding it does not depend on a write.
TEST(SaveSystemTest, TheSpecialRopeIsNeverSavedAndAReelIsAddedOnlyOnceItsLayoutIsKept)
{
    LineWorld line;
    const int special = GameConfigManager::Instance->SpecialRopeLevel();
    line.Line().AddNewInputReel(1);
    line.Line().AddNewInputReel(special);
    EXPECT_EQ(line.Line().GetCurrentMaxRopeLevel(), special);
    const std::string saved = R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":1,"RotY":0}]}]})";
    EXPECT_EQ(line.world.files.Files.at(SaveSystem::FileName(0)), saved);

    // A full disk: the ring holds no reel that its file could not take.
    line.world.fault = [](const StoreWrite& write) { return write.Name == SaveSystem::FileName(0); };
    EXPECT_FALSE(line.Line().AddNewInputReel(0)) << "a reel whose layout cannot be written is not added";
    EXPECT_TRUE(line.world.log.Contains("SAVE ERROR"));
    EXPECT_THAT(line.Levels(), ElementsAre(1, special)) << "the ring as its file holds it";
    line.Line().RemoveInputReel(special);
    // The fault is still set here, so this succeeds only because the special rope needs no save.
    EXPECT_TRUE(line.Line().AddNewInputReel(special)) << "the special rope is never saved, so none is lost";
    EXPECT_EQ(line.world.files.Files.at(SaveSystem::FileName(0)), saved);

    // A directory read only for the run: by design nothing is written, and the game plays on
    // from memory.
    line.world.fault = nullptr;
    // Not the same as a failed write: in a directory that is read only for the whole run the reel
    // is accepted, although no file will hold it.
    line.world.files.IsWritable = false;
    EXPECT_TRUE(line.Line().AddNewInputReel(0));
    EXPECT_THAT(line.Levels(), ElementsAre(1, special, 0));
}

TEST(SaveSystemTest, ALayoutNotWrittenYetIsReadWithAnInfoLineAndOneThatCannotBeReadWithAnError)
{
    TestWorld world;
    // One byte over the limit, the smallest size that is refused.
    world.files.Files["InputReelSave1.json"] = std::string(Utility::FileSystemHelper::MaxFileBytes + 1, ' ');
    for (const auto& [file, isError] : {std::pair{"InputReelSave0.json", false}, {"InputReelSave1.json", true}})
    {
        world.log.Clear();
        // Both cases give no text. They differ in how loud the log is: a missing file is normal on
        // a first start, an existing one that cannot be read is an error.
        EXPECT_EQ(Utility::FileSystemHelper::Read(file), std::nullopt);
        ASSERT_TRUE(world.log.Contains("READ ERROR")) << file;
        EXPECT_EQ(world.log.ErrorCount(), isError ? 1 : 0) << file;
    }
}

// A damaged file is renamed and not overwritten, so its contents survive the next save. An empty
// file has nothing worth keeping, and in a directory that may not be changed the file stays where
// it is.
TEST(SaveSystemTest, AFileThatGivesNoLayoutIsMovedAsideAndTheFirstChangeSavesBesideIt)
{
    const std::string file = SaveSystem::FileName(0);
    const struct
    {
        const char* Why;
        std::string Text;
        bool Writable;
        bool MovedAside;
    } cases[] = {
        {"not a whole layout", R"({"InputReelGroups":[{"InputReels":[{"ReelLevel":)", true, true},
        {"nested too deep", std::string(20000, '[') + std::string(20000, ']'), true, true},
        {"too large to read", std::string(Utility::FileSystemHelper::MaxFileBytes + 1, ' '), true, true},
        {"empty: nothing to keep", "", true, false},
        {"in a directory the game may not change", "not json", false, false},
    };
    for (const auto& c : cases)
    {
        LineWorld line;
        MemoryDataFiles& files = line.world.files;
        // Placed after the world has started, so it is the LoadScene below that meets the damaged
        // file, with a clean log.
        files.Files[file] = c.Text;
        files.IsWritable = c.Writable;
        line.world.log.Clear();
        line.world.engine.LoadScene("Main");
        line.Step(2);
        EXPECT_TRUE(line.Levels().empty()) << c.Why;

        std::vector<std::string> aside;
        for (const auto& [name, text] : files.Files)
        {
            // The end of the name is not fixed, so the moved file is found by its beginning.
            if (name.starts_with(file + ".corrupt-"))
                aside.push_back(name);
        }
        const std::vector<std::string> texts = line.world.log.Texts();
        const auto movedLines = std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("moved aside to") != std::string::npos;
        });
        if (!c.MovedAside)
        {
            EXPECT_TRUE(aside.empty()) << c.Why;
            EXPECT_EQ(movedLines, 0) << c.Why;
            EXPECT_EQ(files.Files.at(file), c.Text) << c.Why << ": the file stays as it was";
            // Both unmoved cases pass here: the read-only directory has to report that the move
            // failed, while the empty file must not, since no move was tried.
            EXPECT_EQ(line.world.log.Contains("cannot be moved aside"), !c.Writable) << c.Why;
            continue;
        }
        ASSERT_EQ(aside.size(), 1u) << c.Why;
        EXPECT_EQ(files.Files.at(aside[0]), c.Text) << c.Why << ": the whole file is kept";
        EXPECT_FALSE(files.Files.contains(file)) << c.Why;
        EXPECT_EQ(movedLines, 1) << c.Why;

        line.Line().AddNewInputReel(1);
        EXPECT_EQ(files.Files.at(file), R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":1,"RotY":0}]}]})")
            << c.Why;
        EXPECT_EQ(files.Files.at(aside[0]), c.Text) << c.Why << ": the save writes beside what was moved aside";
    }
}

TEST(SaveSystemTest, ALayoutCarriesTheRunItWasWrittenInAndOneOfAnEarlierRunReadsAsAnEmptyRing)
{
    TestWorld world;
    // Saving is switched on by hand because no scene is loaded here. The flag is static and
    // outlives the test, so it is switched off again at the end.
    SaveSystem::IsSaveAllowed = true;
    DataRopeSystem data;
    data.InputReelGroups.push_back({0, {{2, 0.0f}, {3, 120.0f}}});
    ASSERT_TRUE(SaveSystem::SaveInputReels(0, data));
    EXPECT_EQ(world.files.Files.at("InputReelSave0.json").find("Run"), std::string::npos)
        << "a game that never reset writes its files as they always were";

    // The file written above names no run and so belongs to run 0. With run 1 being played it no
    // longer matches, and its reels are left out although the text is sound.
    world.prefs.SetInt(Utility::PrefUtility::PREF_PRESTIGE_RUN, 1);
    const auto ended = SaveSystem::ReadRopeSystemInputReels(0);
    ASSERT_TRUE(ended.has_value()) << "a file of an ended run is no damage";
    EXPECT_TRUE(ended->ReelLevels().empty()) << "its ring has ended with its run";
    EXPECT_TRUE(world.files.Files.contains("InputReelSave0.json")) << "and it is not moved aside";

    ASSERT_TRUE(SaveSystem::SaveInputReels(0, data));
    EXPECT_NE(world.files.Files.at("InputReelSave0.json").find(R"("Run":1})"), std::string::npos)
        << "a layout of the new run says so";
    const auto current = SaveSystem::ReadRopeSystemInputReels(0);
    ASSERT_TRUE(current.has_value());
    EXPECT_THAT(current->ReelLevels(), ElementsAre(2, 3)) << "a layout of the run played reads whole";
    // A negative run is replaced by 0 and the reels are still read, so this field alone cannot
    // lose a ring.
    const auto bad = SaveSystem::FromJson(R"({"InputReelGroups":[{"Index":0,"InputReels":[{"ReelLevel":1}]}],"Run":-4})");
    ASSERT_TRUE(bad.has_value()) << "a run that is no count costs the layout nothing";
    EXPECT_EQ(bad->Run, 0) << "it is taken for run 0's";
    SaveSystem::IsSaveAllowed = false;
}
