/*
 * Checks that TextFile::Read counts the bytes it really reads, and that each refusal gives its
 * reason in `problem`.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/TextFile.h"

TEST(TextFileTest, AReadStopsAtTheCapWhateverSizeTheFileSystemGives)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ropeline-textfile-" + std::to_string(::getpid()))).string();
    std::ofstream(path) << std::string(100, 'x');
    std::string problem;
    // The cap itself is allowed: 100 bytes pass a cap of 100, while a cap of 99 gives no text, not
    // a shortened one.
    EXPECT_EQ(TextFile::Read(path, 100, problem), std::string(100, 'x')) << "a file of the cap is read whole";
    EXPECT_FALSE(TextFile::Read(path, 99, problem).has_value());
    EXPECT_EQ(problem, "more than the 99 bytes allowed");
    std::filesystem::remove(path);

    // A file of /proc says it holds nothing, and holds more than the cap.
    ASSERT_EQ(std::filesystem::file_size("/proc/self/maps"), 0u);
    // A reader that relied on the reported size of 0 would return an empty text here instead of a
    // refusal.
    EXPECT_FALSE(TextFile::Read("/proc/self/maps", 100, problem).has_value());
    EXPECT_EQ(problem, "more than the 100 bytes allowed");

    for (const auto& [where, why] : {std::pair{"/nowhere/at/all", "missing"}, {"/proc/self", "not a regular file"}})
    {
        EXPECT_FALSE(TextFile::Read(where, 100, problem).has_value()) << where;
        EXPECT_EQ(problem, why) << where;
    }
}
