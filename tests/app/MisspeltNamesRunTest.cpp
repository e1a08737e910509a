/*
 * Plants one unknown name at a time in the set-up file, a remote value, the remote cache or a
 * script press, and checks that one output line reports it while the game plays on. A table of
 * cases holds the input and the expected message. Each case gets a new GameProcess, so none sees
 * files left by another.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "publisher/RemoteConfig.h"
#include "support/GameProcess.h"

namespace
{
// The lines of `text` that hold `word`.
std::vector<std::string> LinesNaming(const std::string& text, const std::string& word)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline strips the newline, so a returned line can be compared whole with an expected reply.
    for (std::string line; std::getline(stream, line);)
    {
        if (line.find(word) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

int ErrorLines(const std::string& err)
{
    int count = 0;
    std::istringstream stream(err);
    // A line counts once, and only by the bracketed level marker, so the word error inside a
    // message does not count.
    for (std::string line; std::getline(stream, line);)
        count += line.find("] [error] ") != std::string::npos ? 1 : 0;
    return count;
}
} // namespace

TEST(MisspeltNamesRunTest, EachNameTheGameDoesNotKnowIsOneLineNamingItAndTheGamePlaysOnWithoutIt)
{
    std::ifstream file(ROPELINE_SETUP_FILE);
    const nlohmann::json shipped = nlohmann::json::parse(file);
    nlohmann::json mapz = shipped;
    mapz["Mapz"] = mapz.at("Maps");
    mapz.erase("Maps");
    nlohmann::json descripton = shipped;
    // A reference into the copy, so the rename below edits descripton itself. The indices 2 and 4
    // return in the path the error line must show.
    nlohmann::json& level = descripton.at("Maps").at(2).at("RopeReelMaterials").at(4);
    level["Descripton"] = level.at("Description");
    level.erase("Description");

    struct Case
    {
        // Must not be part of a correctly spelt name, or lines about that name would be counted
        // too.
        const char* word;
        // The set-up file beside the game (empty: the build's own), the command line's
        // remote values, the cache an earlier fetch left (empty: none), the script's press.
        std::string setUp;
        std::vector<std::string> arguments;
        std::string cache;
        std::string press;
        // What the one line says: an error line, or else the script's reply itself.
        std::string said;
        bool isError;
        // A remote key: the cache keeps it after the run, for a build that reads it.
        bool cached;
    };
    // The two remote cases also give a correctly spelt key; the error count of 1 shows that it
    // draws no complaint.
    const Case cases[] = {
        {"Mapz", mapz.dump(), {}, "", "", "the key 'Mapz' is not one the game reads; ignored", true, false},
        {"Descripton", descripton.dump(), {}, "", "",
         "the key 'Maps[2].RopeReelMaterials[4].Descripton' is not one the game reads", true, false},
        {"PopupPeriodd", "", {"--remote", "PopupPeriodd=30", "--remote", "PopupPeriod=45"}, "", "",
         "Remote key 'PopupPeriodd' (remote fetch) is not one the game reads; ignored, and kept", true, true},
        {"PopUpTimeFrist", "", {}, R"({"PopUpTimeFrist": "10", "PopUpTimeFirst": "20"})", "",
         "Remote key 'PopUpTimeFrist' (cache) is not one the game reads", true, true},
        {"OnClick_Nope", "", {}, "", "press OnClick_Nope\n", "NO SUCH WIDGET OnClick_Nope", false, false},
    };
    const std::string cacheName(RemoteConfig::CacheFileName);
    for (const Case& c : cases)
    {
        GameProcess game;
        if (!c.setUp.empty())
            game.UseSetUp(c.setUp);
        if (!c.cache.empty())
            std::ofstream(game.DataDir() + "/" + cacheName) << c.cache;
        const auto run = game.Run("frames 2\n" + c.press + "dump\n", c.arguments);
        EXPECT_EQ(run.ExitCode, 0) << c.word << "\n" << run.Err;
        // at(0) throws if the run left no dump, which fails the test there.
        EXPECT_EQ(run.Dumps.at(0)["state"], "GAME") << c.word << ": the game plays on";

        // Both streams are searched, so a name reported once on each counts as two and fails.
        const std::vector<std::string> naming = LinesNaming(run.Out + run.Err, c.word);
        EXPECT_EQ(naming.size(), 1u) << c.word << ": one line names it\n" << run.Out << run.Err;
        // The failure is already recorded; this only keeps naming[0] from being read when there is
        // no line.
        if (naming.empty())
            continue;
        if (c.isError)
            EXPECT_NE(naming[0].find(c.said), std::string::npos) << naming[0];
        else
            EXPECT_EQ(naming[0], c.said) << "the script's reply, exactly";
        EXPECT_EQ(ErrorLines(run.Err), c.isError ? 1 : 0) << c.word << ": nothing else is wrong\n" << run.Err;
        EXPECT_EQ(run.Out.find("IGNORED"), std::string::npos) << c.word << ": no widget was there to ignore it";
        if (c.cached)
        {
            // In the cache case the run must not drop the key; in the command-line case it must
            // have written it.
            const std::string cache = GameProcess::ReadText(game.DataDir() + "/" + cacheName);
            EXPECT_NE(cache.find(c.word), std::string::npos) << "kept in the cache, for a build that reads it: " << cache;
        }
    }
}
