/*
 * Checks the capped text file reader: how much it takes, which kinds of file it refuses and when
 * it follows a link. A refusal comes back as an empty optional with the reason in `problem`, and
 * the tests compare that text word for word. The caps come from the classes that own them, so a
 * changed cap is tested at its new value.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "economy/FileSystemHelper.h"
#include "engine/platform/TextFile.h"
#include "publisher/RemoteConfig.h"
#include "scene/SetupData.h"

namespace
{
namespace fs = std::filesystem;

// Gives a test an empty directory named after the process and the test, and removes it afterwards
// with the links and the FIFO made in it.
class TextFileTest : public ::testing::Test
{
protected:
    TextFileTest()
        : directory(fs::temp_directory_path() /
                    ("ropeline-textfile-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    ~TextFileTest() override { fs::remove_all(directory); }

    fs::path directory;
    std::string problem;
};
} // namespace

TEST_F(TextFileTest, AReadStopsAtTheCapWhateverSizeTheFileSystemGives)
{
    const std::string path = (directory / "text").string();
    std::ofstream(path) << std::string(100, 'x');
    // The cap is inclusive: 100 bytes pass a cap of 100 and fail one of 99.
    EXPECT_EQ(TextFile::Read(path, 100, problem), std::string(100, 'x')) << "a file of the cap is read whole";
    EXPECT_FALSE(TextFile::Read(path, 99, problem).has_value());
    EXPECT_EQ(problem, "more than the 99 bytes allowed");

    // A file of /proc says it holds nothing, and holds more than the cap.
    ASSERT_EQ(fs::file_size("/proc/self/maps"), 0u);
    // The reported size of 0 would pass a check made before reading, so the refusal has to come
    // from counting the bytes that arrive.
    EXPECT_FALSE(TextFile::Read("/proc/self/maps", 100, problem).has_value());
    EXPECT_EQ(problem, "more than the 100 bytes allowed");

    // A FIFO would wait for a writer for ever: it is refused at once.
    ASSERT_EQ(::mkfifo((directory / "fifo").c_str(), 0644), 0);
    // /proc/self is itself a link, to a directory. With no link rule given, it is refused for what
    // it leads to and not for being a link.
    for (const auto& [where, why] : {std::pair<std::string, std::string>{"/nowhere/at/all", "missing"},
                                     {"/proc/self", "not a regular file"},
                                     {(directory / "fifo").string(), "not a regular file"}})
    {
        EXPECT_FALSE(TextFile::Read(where, 100, problem).has_value()) << where;
        EXPECT_EQ(problem, why) << where;
    }
}

TEST_F(TextFileTest, EveryRealCapTakesAFileOfExactlyTheCapAndRefusesOneByteMore)
{
    // The caps are whole multiples of the reader's chunk, where a read that stops one chunk
    // early or late shows.
    const struct
    {
        const char* What;
        std::size_t Cap;
        // The file read below is a regular one, so both link rules must give the same result at
        // the cap.
        TextFile::eLinkAtName Links;
    } cases[] = {
        {"a layout file", Utility::FileSystemHelper::MaxFileBytes, TextFile::eLinkAtName::REFUSED},
        {"the remote configuration cache", RemoteConfig::MaxFileBytes, TextFile::eLinkAtName::REFUSED},
        {"a remote configuration file", RemoteConfig::MaxFileBytes, TextFile::eLinkAtName::FOLLOWED},
        {"the set-up data", SetupData::MaxFileBytes, TextFile::eLinkAtName::FOLLOWED},
    };
    const std::string path = (directory / "capped").string();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Truncation matters because the cases share one path: the bytes of a larger case before
        // would otherwise remain.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(c.Cap, 'x');
        const auto whole = TextFile::Read(path, c.Cap, problem, c.Links);
        ASSERT_TRUE(whole.has_value()) << problem;
        EXPECT_EQ(whole->size(), c.Cap) << "a file of exactly the cap is read whole";

        // Appending brings the file to cap + 1 bytes, the smallest size that must be refused.
        std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
        EXPECT_FALSE(TextFile::Read(path, c.Cap, problem, c.Links).has_value()) << "one byte more is refused";
        EXPECT_EQ(problem, "more than the " + std::to_string(c.Cap) + " bytes allowed");
    }
}

TEST_F(TextFileTest, ALinkAtTheNameIsFollowedOnlyWhereTheUserGaveThePathAndALinkOnTheWayAlways)
{
    // Builds real/file, real/link leading to that file, and through leading to the directory real.
    fs::create_directories(directory / "real");
    std::ofstream(directory / "real" / "file") << "text";
    fs::create_symlink(directory / "real" / "file", directory / "real" / "link");
    fs::create_directory_symlink(directory / "real", directory / "through");

    const std::string atName = (directory / "real" / "link").string();
    EXPECT_EQ(TextFile::Read(atName, 100, problem, TextFile::eLinkAtName::FOLLOWED), "text");
    EXPECT_FALSE(TextFile::Read(atName, 100, problem, TextFile::eLinkAtName::REFUSED).has_value());
    EXPECT_EQ(problem, "a link, and the game follows none there");

    // The last part of this path is the regular file and only a directory before it is a link, so
    // REFUSED does not apply.
    const std::string onTheWay = (directory / "through" / "file").string();
    EXPECT_EQ(TextFile::Read(onTheWay, 100, problem, TextFile::eLinkAtName::REFUSED), "text")
        << "a link in the directories leading to the file is the user's choice";
}
