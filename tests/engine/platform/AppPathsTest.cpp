/*
 * Checks where the data directory is placed for different values of XDG_DATA_HOME, with HOME
 * pointing to a temporary directory. ScopedVariable sets each variable and restores it when it
 * goes out of scope, so the process environment is left as it was found.
 */
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/AppPaths.h"

namespace
{
// Sets an environment variable for the test's length (nothing: unset), then puts it back.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name(name)
    {
        // The text is copied at once, because the pointer from getenv may no longer be valid after
        // the setenv in Set.
        if (const char* old = ::getenv(name))
            previous = old;
        Set(value);
    }
    ~ScopedVariable() { Set(previous); }

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name;
    std::optional<std::string> previous;
};
} // namespace

TEST(AppPathsTest, AnEmptyOrRelativeXdgDataHomeCountsAsUnsetAndTheDataGoesUnderHome)
{
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's directory.
    const fs::path home = fs::temp_directory_path() / ("ropeline-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const ScopedVariable homeVariable("HOME", home.string());
    const struct
    {
        std::optional<std::string> DataHome;
        fs::path Expected;
    } cases[] = {
        {std::nullopt, home / ".local/share/Ropeline/ropeline"},
        {"", home / ".local/share/Ropeline/ropeline"},
        {"relative/share", home / ".local/share/Ropeline/ropeline"},
        {(home / "data").string(), home / "data/Ropeline/ropeline"},
    };
    for (const auto& c : cases)
    {
        // Scoped to one pass of the loop, so each case starts from the original value.
        const ScopedVariable dataHome("XDG_DATA_HOME", c.DataHome);
        const std::string directory = AppPaths::DefaultDataDirectory();
        EXPECT_EQ(directory, c.Expected.string()) << "XDG_DATA_HOME=" << c.DataHome.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(directory)) << "made, for the game to write in";
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing made where the game was started";
    fs::remove_all(home);
}
