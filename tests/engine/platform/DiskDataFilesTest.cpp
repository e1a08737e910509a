/*
 * Checks the store for the game's data files on a real temporary directory: whole-file writes,
 * appends, capped reads, renames and moves aside. Each test opens a DiskDataFiles on the fixture's
 * directory and then compares what it returns with what the file system holds. One live object
 * owns a directory at a time; a second one on the same directory finds it held, and the hold ends
 * when the first is destroyed. Links, names with a path in them and a directory set to read only
 * are the cases where calls must refuse and leave the files alone.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DiskDataFiles.h"
#include "engine/platform/LogCapture.h"

namespace
{
namespace fs = std::filesystem;

// The directory name carries the process id and the test name, so neither parallel runs nor two
// tests of this fixture share one. It is removed before and after each test but not created, so a
// test that needs it beforehand makes it itself.
class DiskDataFilesTest : public ::testing::Test
{
protected:
    DiskDataFilesTest()
        : directory(fs::temp_directory_path() / ("ropeline-files-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(directory);
    }
    ~DiskDataFilesTest() override { fs::remove_all(directory); }

    fs::path directory;
    LogCapture log;
};
} // namespace

TEST_F(DiskDataFilesTest, WritesReplaceTheWholeFileAndLeaveNoTemporaryBehind)
{
    DiskDataFiles files((directory / "nested").string());
    ASSERT_TRUE(files.IsWritable()) << "a missing directory is created";
    ASSERT_TRUE(files.Write("InputReelSave0.json", "a much longer first text"));
    // The second text is shorter on purpose: writing over the old file in place would leave the
    // tail of the longer one behind it.
    ASSERT_TRUE(files.Write("InputReelSave0.json", "short"));
    EXPECT_EQ(files.Read("InputReelSave0.json", 1024), "short");
    EXPECT_EQ(files.PathOf("InputReelSave0.json"), (directory / "nested" / "InputReelSave0.json").string());
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory / "nested"))
        ++entries;
    // The saved file is the only entry, so no temporary and no other helper file stays in the
    // directory.
    EXPECT_EQ(entries, 1);
}

TEST_F(DiskDataFilesTest, ReadsAreCappedAndNamesMustBePlain)
{
    DiskDataFiles files(directory.string());
    ASSERT_TRUE(files.Write("big.json", std::string(2000, 'x')));
    // A file over the limit is refused as a whole: 2000 bytes against 1000 give nothing, not the
    // first 1000.
    EXPECT_FALSE(files.Read("big.json", 1000).has_value());
    EXPECT_TRUE(log.Contains("more than the 1000 bytes allowed"));
    EXPECT_FALSE(files.Read("missing.json", 1000).has_value());
    // What stands at a name, a link that leads nowhere included, tells a file not written yet
    // from one that cannot be read.
    fs::create_symlink(directory / "nowhere", directory / "dangling.json");
    for (const auto& [name, exists] : {std::pair{"big.json", true}, {"dangling.json", true}, {"missing.json", false}})
        EXPECT_EQ(files.Exists(name), exists) << name;

    // A name is one plain file name. One that leads up, leads down or is empty is refused by
    // Write, Read and Exists alike.
    for (const char* name : {"../escape.json", "sub/file.json", "..", ""})
    {
        EXPECT_FALSE(files.Write(name, "x")) << name;
        EXPECT_FALSE(files.Read(name, 1000).has_value()) << name;
        EXPECT_FALSE(files.Exists(name)) << name;
    }
    EXPECT_FALSE(fs::exists(directory.parent_path() / "escape.json"));
}

TEST_F(DiskDataFilesTest, ADirectoryThatCannotBeMadeIsReportedOnceAndWritesFail)
{
    fs::create_directories(directory);
    // A plain file stands where a parent directory would be needed, so creating the path fails
    // whatever rights the user has.
    std::ofstream(directory / "plain-file") << "x";
    DiskDataFiles files((directory / "plain-file" / "data").string());
    EXPECT_FALSE(files.IsWritable());
    EXPECT_FALSE(files.Write("InputReelSave0.json", "{}"));
    // The failed write after the failed opening adds no second error.
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(DiskDataFilesTest, ALinkPlantedInTheDataDirectoryIsNeverReadNorWrittenThrough)
{
    DiskDataFiles files(directory.string());
    const fs::path victim = directory / "victim.txt";
    // Where each write of the game once went: its temporary file, and the analytics log.
    const struct
    {
        // The name at which the link to the victim is placed.
        const char* Planted;
        // The name the store is then asked to write, which may be the same one.
        const char* Written;
        bool Appends;
    } cases[] = {
        {"InputReelSave0.json.tmp", "InputReelSave0.json", false},
        {"remote_config.json.tmp", "remote_config.json", false},
        {"InputReelSave1.json", "InputReelSave1.json", false},
        {"analytics.jsonl", "analytics.jsonl", true},
    };
    for (const auto& planted : cases)
    {
        // Written afresh for each case, so a change made in one does not carry over to the next.
        std::ofstream(victim) << "keep me";
        fs::create_symlink(victim, directory / planted.Planted);
        // Compared as a string_view, since comparing two char pointers would compare addresses.
        if (std::string_view(planted.Planted) == planted.Written)
        {
            EXPECT_FALSE(files.Read(planted.Written, 100).has_value())
                << planted.Planted << ": what a link at the game's own name leads to is not the game's";
            EXPECT_TRUE(log.Contains(files.PathOf(planted.Written) + "' is not read: a link"))
                << "and says so";
        }
        // The two calls must differ at a link. Write puts a new file in place of the name, so the
        // link goes and its target stays as it was. Append has to add to what stands there, so it
        // can only refuse.
        const bool done = planted.Appends ? files.Append(planted.Written, "{\"event\":\"x\"}\n")
                                          : files.Write(planted.Written, "{}");
        std::ifstream read(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), "keep me") << planted.Planted;
        if (planted.Appends)
        {
            EXPECT_FALSE(done) << "an append to a link fails (and the analytics keep their records)";
        }
        else
        {
            EXPECT_TRUE(done) << planted.Written;
            EXPECT_EQ(files.Read(planted.Written, 100), "{}") << planted.Written;
            EXPECT_FALSE(fs::is_symlink(directory / planted.Written)) << "the link itself is replaced";
        }
        // Clears the planted name, whether it is still the link or by now the file that replaced
        // it.
        fs::remove(directory / planted.Planted);
    }
}

// Links on the way to the data directory are allowed, unlike links at a file's name inside it. The
// path is resolved when the store is opened, and from then on the resolved path is the one used
// and held.
TEST_F(DiskDataFilesTest, LinksOnTheWayToTheDirectoryAreFollowedOnceAndTheDirectoryTheyLeadToIsTheOneTaken)
{
    const struct
    {
        const char* What;
        // The real directory is `directory` / "real"; the path the game is given.
        fs::path (*Arrange)(const fs::path& root);
    } cases[] = {
        {"the directory itself a link",
         [](const fs::path& root) {
             fs::create_directory_symlink(root / "real", root / "saves");
             return root / "saves";
         }},
        {"a parent a link",
         [](const fs::path& root) {
             // The link points back to the directory it stands in, so root/home/real is the same
             // place as root/real.
             fs::create_directory_symlink(root, root / "home");
             return root / "home" / "real";
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // The store of the previous case was destroyed at the end of its pass, so its hold is gone
        // before the directory is removed.
        fs::remove_all(directory);
        fs::create_directories(directory / "real");
        // The temporary directory may itself be reached through a link, so the expected path has
        // to be resolved too.
        const fs::path real = fs::canonical(directory / "real");
        // The slash at the end must not show up in the path that Directory returns.
        DiskDataFiles files(c.Arrange(directory).string() + "/");
        ASSERT_TRUE(files.IsWritable());
        EXPECT_EQ(files.Directory(), real.string()) << "resolved once, with no link left in it";
        EXPECT_EQ(files.PathOf("InputReelSave0.json"), (real / "InputReelSave0.json").string());
        ASSERT_TRUE(files.Write("InputReelSave0.json", "{}"));
        ASSERT_TRUE(files.Append("analytics.jsonl", "{}\n"));
        EXPECT_EQ(files.Read("InputReelSave0.json", 100), "{}");
        EXPECT_TRUE(fs::is_regular_file(real / "InputReelSave0.json")) << "written where the links lead";
        EXPECT_TRUE(fs::is_regular_file(real / "analytics.jsonl"));
        // A second store on the real path finds it held by the first, which shows that the hold is
        // on the directory itself and not on the path as it was written.
        EXPECT_EQ(DiskDataFiles(real.string()).Access(), DiskDataFiles::eAccess::HELD)
            << "the directory the links lead to is the one held";
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DiskDataFilesTest, AFileMovedAsideKeepsItsTextUnderANameOfItsOwnAndALinkMovesNotItsTarget)
{
    DiskDataFiles files(directory.string());
    ASSERT_TRUE(files.Write("InputReelSave0.json", "[[[ not a layout"));
    const auto aside = files.MoveAside("InputReelSave0.json");
    ASSERT_TRUE(aside.has_value());
    EXPECT_TRUE(aside->starts_with("InputReelSave0.json.corrupt-")) << *aside;
    EXPECT_EQ(files.Read(*aside, 100), "[[[ not a layout");
    EXPECT_FALSE(files.Exists("InputReelSave0.json"));

    const fs::path victim = directory / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, directory / "InputReelSave1.json");
    // The rename works on the link, so the victim stays where it is and keeps its text.
    const auto linkAside = files.MoveAside("InputReelSave1.json");
    ASSERT_TRUE(linkAside.has_value());
    EXPECT_TRUE(fs::is_symlink(directory / *linkAside)) << "the link itself is moved";
    EXPECT_TRUE(fs::is_regular_file(victim));

    // A missing file and a name that is not plain both give nothing, and neither counts as an
    // error in the log.
    for (const char* name : {"missing.json", "../victim.txt", ""})
        EXPECT_FALSE(files.MoveAside(name).has_value()) << name;
    EXPECT_TRUE(fs::is_regular_file(victim));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DiskDataFilesTest, AFileIsRenamedOnlyOnceItHoldsTheBytesAskedForReplacingWhatStandsAtTheNewName)
{
    DiskDataFiles files(directory.string());
    // 99 bytes against a minimum of 100 leave both files alone. One more byte meets it exactly,
    // and the rename then replaces the older file.
    ASSERT_TRUE(files.Append("log.jsonl", std::string(99, 'x')));
    ASSERT_TRUE(files.Write("log.1.jsonl", "older"));
    EXPECT_FALSE(files.RenameIfAtLeast("log.jsonl", "log.1.jsonl", 100)) << "one byte short";
    EXPECT_EQ(files.Read("log.1.jsonl", 100), "older");

    ASSERT_TRUE(files.Append("log.jsonl", "x"));
    EXPECT_TRUE(files.RenameIfAtLeast("log.jsonl", "log.1.jsonl", 100));
    EXPECT_EQ(files.Read("log.1.jsonl", 100), std::string(100, 'x'));
    EXPECT_FALSE(files.Exists("log.jsonl"));
    // A minimum of 0 still needs a file: the name was emptied by the rename above.
    EXPECT_FALSE(files.RenameIfAtLeast("log.jsonl", "log.1.jsonl", 0)) << "nothing to rename";

    // A link planted at the name is no file of the game's, however large its target.
    std::ofstream(directory / "victim.txt") << std::string(200, 'v');
    fs::create_symlink(directory / "victim.txt", directory / "log.jsonl");
    // The 200 bytes of the target would pass the minimum if the link were followed.
    EXPECT_FALSE(files.RenameIfAtLeast("log.jsonl", "log.1.jsonl", 100));
    EXPECT_EQ(files.Read("log.1.jsonl", 100), std::string(100, 'x'));
    // The new name is checked like the old one, so a rename cannot carry a file out of the
    // directory.
    EXPECT_FALSE(files.RenameIfAtLeast("log.1.jsonl", "../escape.jsonl", 0));
    EXPECT_FALSE(fs::exists(directory.parent_path() / "escape.jsonl"));
}

namespace
{
// Every name in `directory` with its bytes (a link: where it leads), to see that nothing changed.
std::map<std::string, std::string> Contents(const fs::path& directory)
{
    // A map is sorted by name, so two listings compare equal whatever order the directory is read
    // in.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(directory))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        // A link is recorded by its target path, so a link replaced by a file with the same text
        // still shows as a change.
        contents[entry.path().filename().string()] =
            entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                               : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}
} // namespace

TEST_F(DiskDataFilesTest, ADirectoryHasOneOwnerAndAGameThatDoesNotOwnItChangesNothingThere)
{
    // Held by pointer so that the ownership can be given up in the middle of the test.
    auto owner = std::make_unique<DiskDataFiles>(directory.string());
    ASSERT_EQ(owner->Access(), DiskDataFiles::eAccess::OWNED);
    ASSERT_TRUE(owner->Write("InputReelSave0.json", "{}"));
    // The same directory by another name is the same directory.
    EXPECT_EQ(DiskDataFiles(directory.string() + "/.").Access(), DiskDataFiles::eAccess::HELD);
    EXPECT_EQ(log.ErrorCount(), 0);

    // Reads go on working and the directory stays held, but from here on each call that would
    // change something must refuse. The reason given ends up in the log line.
    owner->KeepReadOnly("its preference database cannot be written");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("read only for this run (its preference database cannot be written)"));
    // The name has the form that RemoveStaleTemporaries deletes, so its survival shows that a
    // read-only store does not clean up either.
    std::ofstream(directory / "InputReelSave0.json.tmp-Ab3dE9") << "half a write";
    const auto before = Contents(directory);
    EXPECT_FALSE(owner->Write("InputReelSave0.json", "[1]"));
    EXPECT_FALSE(owner->Write("remote_config.json", "{}"));
    EXPECT_FALSE(owner->Append("analytics.jsonl", "{}\n"));
    EXPECT_FALSE(owner->MoveAside("InputReelSave0.json").has_value());
    EXPECT_FALSE(owner->RenameIfAtLeast("InputReelSave0.json", "InputReelSave1.json", 0));
    owner->RemoveStaleTemporaries();
    EXPECT_EQ(Contents(directory), before) << "no write, no new file, no removal";
    EXPECT_EQ(owner->Read("InputReelSave0.json", 100), "{}") << "what is saved is still read";
    EXPECT_EQ(DiskDataFiles(directory.string()).Access(), DiskDataFiles::eAccess::HELD)
        << "a game that reads it keeps an owner out";

    // Destroying the store releases the directory, and the next one to open it becomes the owner.
    owner.reset();
    EXPECT_EQ(DiskDataFiles(directory.string()).Access(), DiskDataFiles::eAccess::OWNED)
        << "once it is gone, the next owns it";
}

// Cleaning up goes by name and by kind: a plain file with a name, then ".tmp-", then six letters
// or digits. Everything planted here other than the three stale files misses on one of these
// points and must stay.
TEST_F(DiskDataFilesTest, AnOwnerRemovesTheTemporariesOfWritesThatNeverFinishedAndNothingElse)
{
    // Its name fits the form exactly, so only its being a directory keeps it.
    fs::create_directories(directory / "x.tmp-abcdef");
    std::ofstream(directory / "elsewhere") << "keep me";
    // The same for a link: the name fits, but it is not a plain file.
    fs::create_symlink(directory / "elsewhere", directory / "y.json.tmp-abcdef");
    const char* stale[] = {"InputReelSave0.json.tmp-Ab3dE9", "remote_config.json.tmp-zzzzzz",
                           "tavrin_idfa.txt.tmp-000000"};
    // Near misses: one character after the mark, none after it, nothing before it, and a hyphen
    // among the six; the last two have no such mark at all.
    const char* kept[] = {"notes.tmp-1",
                          "InputReelSave0.json.tmp-",
                          ".tmp-abcdef",
                          "InputReelSave0.json.tmp-abc-ef",
                          "prefs.db.corrupt-1766600000",
                          "InputReelSave0.json"};
    for (const char* name : stale)
        std::ofstream(directory / name) << "half a write";
    for (const char* name : kept)
        std::ofstream(directory / name) << "a file";

    DiskDataFiles files(directory.string());
    files.RemoveStaleTemporaries();
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(directory / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(directory / name)) << name;
    EXPECT_TRUE(fs::is_directory(directory / "x.tmp-abcdef")) << "a directory is not a write's temporary";
    EXPECT_TRUE(fs::is_symlink(directory / "y.json.tmp-abcdef")) << "nor is a link";
    // The count covers the three stale files alone, so the directory and the link are not reported
    // as removed.
    EXPECT_TRUE(log.Contains("Removed 3 temporary file(s)"));
}
