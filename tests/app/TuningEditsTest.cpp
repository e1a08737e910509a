/*
 * Follows a tuning edit from the editor's text to the game's behaviour. The edit is set, saved to
 * a file, applied to the remote config's cache, taken up by a reload and then seen in how often
 * interstitials are sent. The steps depend on each other: Apply empties the edits, so whatever
 * needs their values comes before it, and the new period counts only after the reload.
 * RemoteConfig and AnalyticsLog are single shared instances.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/TuningEdits.h"
#include "economy/GameConfigManager.h"
#include "engine/platform/IDataFiles.h"
#include "engine/platform/Services.h"
#include "flow/GameManager.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/RemoteConfig.h"
#include "support/LineWorld.h"

namespace
{
// Searches the text of each record for the event name, spelled as the game sends it. The log may
// already hold such events, so callers compare two counts instead of using one.
int InterstitialsSent()
{
    int count = 0;
    for (const AnalyticsLog::Sent& sent : AnalyticsLog::GetInstance().Recent())
        count += sent.Record.find("\"event\":\"IntersitialAd\"") != std::string::npos ? 1 : 0;
    return count;
}

// A key that was never looked up gives an empty Lookup, so the comparison fails with a readable
// message. That fallback is static because the function returns a reference.
const RemoteConfig::Lookup& LookupOf(const char* key)
{
    static const RemoteConfig::Lookup none;
    const auto& lookups = RemoteConfig::GetInstance().Lookups();
    const auto found = lookups.find(key);
    return found != lookups.end() ? found->second : none;
}
} // namespace

TEST(TuningEditsTest, AnAppliedEditIsReadAsAFetchAfterTheReloadAndSetsTheInterstitialsPeriod)
{
    LineWorld line;
    EXPECT_EQ(LookupOf("IntersitialPeriod").Source, "default");
    EXPECT_EQ(LookupOf("IntersitialPeriod").Value, "60");
    EXPECT_EQ(LookupOf("IntersitialPeriod").Kind, "integer");
    EXPECT_EQ(LookupOf("IdleRotatingSpeedMultiplier").Value, "0.15");

    TuningEdits edits;
    // With no edit for the key, TextOf gives back the text passed in; once Set has run, the edit
    // wins over it.
    EXPECT_EQ(edits.TextOf("IntersitialPeriod", "60"), "60");
    edits.Set("IntersitialPeriod", "20");
    edits.Set("IntersitialFirstShow", "10");
    EXPECT_EQ(edits.TextOf("IntersitialPeriod", "60"), "20");
    ASSERT_TRUE(edits.Save(Services::Files(), "saved.json"));
    const auto saved = Services::Files().Read("saved.json", RemoteConfig::MaxFileBytes);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(RemoteConfig::ParseValues(*saved, "saved.json"), edits.Values()) << "a file --remote-file reads back";

    edits.Apply(Services::Files());
    EXPECT_EQ(edits.Count(), 0u);
    const auto cache = Services::Files().Read(RemoteConfig::CacheFileName, RemoteConfig::MaxFileBytes);
    ASSERT_TRUE(cache.has_value()) << "cached, as a fetch is, for the next runs";
    EXPECT_EQ(RemoteConfig::ParseValues(*cache, "cache")->at("IntersitialPeriod"), "20");

    GameManager::Instance->Reload();
    line.world.Step(2);
    EXPECT_EQ(GameConfigManager::Instance->IntersitialPeriod, 20);
    EXPECT_EQ(LookupOf("IntersitialPeriod").Source, "remote fetch");
    EXPECT_EQ(LookupOf("IntersitialPeriod").Value, "20");

    // The first interstitial after 10 s, then one every 20 s: 10, 30, 50 and 70 s.
    const int before = InterstitialsSent();
    // Steps are sixtieths of a second, so this is 75 s: 5 s past the fourth interstitial and 15 s
    // short of a fifth at 90 s.
    line.world.Step(75 * 60);
    EXPECT_EQ(InterstitialsSent() - before, 4);

    // A later start that fetches nothing runs on the cache.
    RemoteConfig::GetInstance().Start(Services::Files(), std::nullopt);
    // The fallback of 60 differs from the cached 20, so a cache that was not read would show here.
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("IntersitialPeriod", 60), 20);
    EXPECT_EQ(LookupOf("IntersitialPeriod").Source, "cache");
    RemoteConfig::GetInstance().Activate({});
}
