/*
 * Checks that a damaged file is moved aside under a name nothing else holds, together with its
 * journal files. AsideName picks the name by asking a callback whether a candidate is taken, and
 * MoveAside does the move on disk and returns the new path.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/CorruptFile.h"

namespace
{
namespace fs = std::filesystem;

// Reads in binary, so the bytes are compared unchanged; a file that cannot be opened gives an
// empty text.
std::string Text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(CorruptFileTest, ANameTakenAlreadyGetsACounterSoNoMoveReplacesAnother)
{
    std::vector<std::string> asked;
    const std::string aside = CorruptFile::AsideName("prefs.db", [&](const std::string& name) {
        asked.push_back(name);
        // Answers "taken" for the first two names and "free" for the third, so the counter has to
        // reach 3. It starts at 2, since the name without a counter is the first.
        return asked.size() < 3;
    });
    ASSERT_EQ(asked.size(), 3u) << "each name is asked about until one is free";
    EXPECT_TRUE(asked[0].starts_with("prefs.db.corrupt-")) << asked[0];
    EXPECT_EQ(asked[1], asked[0] + "-2");
    EXPECT_EQ(aside, asked[0] + "-3") << "the first free name";
}

TEST(CorruptFileTest, MovesWithinOneSecondKeepEveryFileAndItsJournalUnderNamesOfTheirOwn)
{
    const fs::path directory = fs::temp_directory_path() / ("ropeline-corrupt-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::string path = (directory / "prefs.db").string();
    std::set<std::string> asides;
    // The three moves follow each other at once, so they can fall on the same time stamp and then
    // only the counter keeps their names apart.
    for (const std::string text : {"first", "second", "third"})
    {
        std::ofstream(path) << text;
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before the move.
        std::ofstream(path + "-wal") << text + " log";
        // No "-shm" file is ever made here, so a companion that does not exist must not make the
        // move fail.
        const auto aside = CorruptFile::MoveAside(path, {"-wal", "-shm"});
        ASSERT_TRUE(aside.has_value()) << text;
        asides.insert(*aside);
        EXPECT_EQ(Text(*aside), text) << "kept whole, under a name no earlier move holds";
        EXPECT_EQ(Text(*aside + "-wal"), text + " log") << "its journal beside it";
        EXPECT_FALSE(fs::exists(path)) << "the name is free for a new file";
    }
    EXPECT_EQ(asides.size(), 3u);
    for (const std::string& aside : asides)
        EXPECT_TRUE(fs::is_regular_file(aside)) << aside << " is still there after the later moves";

    // A directory in the file's place moves whole, and the same counting keeps it from
    // landing on an earlier move.
    fs::create_directory(path);
    std::ofstream(fs::path(path) / "inside.txt") << "kept";
    const auto moved = CorruptFile::MoveAside(path, {"-wal", "-shm"});
    ASSERT_TRUE(moved.has_value());
    EXPECT_FALSE(asides.contains(*moved));
    EXPECT_EQ(Text(fs::path(*moved) / "inside.txt"), "kept");
    fs::remove_all(directory);
}
