#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes for the shell; the arguments come from the tests themselves.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

GameProcess::GameProcess()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = (fs::temp_directory_path() / ("ropeline-run-" + std::to_string(::getpid()) + "-" +
                                            test->test_suite_name() + "-" + test->name()))
                  .string();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
}

GameProcess::~GameProcess()
{
    fs::remove_all(dataDir);
}

GameProcess::Result GameProcess::Run(const std::string& script, const std::vector<std::string>& extraArguments,
                                     const std::string& otherDataDir) const
{
    const fs::path work = fs::path(dataDir).parent_path() / (fs::path(dataDir).filename().string() + "-io");
    fs::create_directories(work);
    std::ofstream(work / "script.txt") << script;

    std::vector<std::string> words = {ROPELINE_BINARY, "--headless", "--data-dir",
                                      otherDataDir.empty() ? dataDir : otherDataDir};
    // The caller's own --script, if it gives one, stands for the script text.
    if (std::ranges::find(extraArguments, "--script") == extraArguments.end())
        words.insert(words.end(), {"--script", (work / "script.txt").string()});
    words.insert(words.end(), extraArguments.begin(), extraArguments.end());
    std::string command;
    for (const std::string& word : words)
        command.append(Quote(word)).append(" ");
    command.append(">").append(Quote((work / "out.txt").string()));
    command.append(" 2>").append(Quote((work / "err.txt").string()));

    Result result;
    const int status = std::system(command.c_str());
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = Slurp(work / "out.txt");
    result.Err = Slurp(work / "err.txt");
    std::istringstream lines(result.Out);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.starts_with("STATE "))
            result.Dumps.push_back(nlohmann::json::parse(line.substr(6)));
    }
    fs::remove_all(work);
    return result;
}
