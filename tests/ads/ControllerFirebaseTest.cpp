/*
 * Fires the SDK's impression event and reads back what ControllerFirebase caused to be written to
 * the analytics log. The log holds everything since the world started, so each test counts the
 * revenue records first and looks only at those added after.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ControllerFirebase.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/AppAnalytics.h"
#include "publisher/MXAdvertisementManager.h"
#include "support/AdsWorld.h"

namespace
{
// The ad-revenue records written so far, in order.
std::vector<nlohmann::json> RevenueRecords(AdsWorld& ads)
{
    // Records may still be waiting to be written, so they are flushed before the text is read.
    AnalyticsLog::GetInstance().Flush();
    std::vector<nlohmann::json> records;
    const std::string& text = ads.world.files.Files[AnalyticsLog::FileName];
    std::size_t start = 0;
    // One JSON record per line; text after the last line break is not read.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    {
        nlohmann::json record = nlohmann::json::parse(text.substr(start, end - start));
        const std::string name = record["event"];
        // Other events share the log and are left out.
        if (name == ControllerFirebase::AdImpressionEvent || name == ControllerFirebase::CustomAdImpressionEvent)
            records.push_back(std::move(record));
    }
    return records;
}

void Impression(std::optional<double> revenue)
{
    MXAdvertisementManager::Instance->OnImpressionDataReadyEvent.Invoke({"TestNet", "Rewarded_1", "rewarded_video", revenue});
}
} // namespace

TEST(ControllerFirebaseTest, AnImpressionWithRevenueBecomesTwoEventsWithTheSixParametersInOrder)
{
    AdsWorld ads;
    // The check's outcome must be settled before the log is searched for its failure message.
    AppAnalytics::WaitForDependencyCheck();
    EXPECT_FALSE(ads.world.log.Contains("Could not resolve")) << "the dependency check found everything";
    const std::size_t before = RevenueRecords(ads).size();

    Impression(0.25);
    Impression(std::nullopt);
    const auto records = RevenueRecords(ads);
    ASSERT_EQ(records.size(), before + 2) << "none for the impression without revenue";
    // The parameters are a list of pairs, not an object, so the comparison also fails when their
    // order changes.
    const nlohmann::json params = nlohmann::json::parse(R"([["ad_platform","ironSource"],["ad_source","TestNet"],
        ["ad_unit_name","Rewarded_1"],["ad_format","rewarded_video"],["value",0.25],["currency","USD"]])");
    EXPECT_EQ(records[before]["event"], "ad_impression");
    EXPECT_EQ(records[before]["params"], params);
    EXPECT_EQ(records[before + 1]["event"], "custom_ad_impression");
    EXPECT_EQ(records[before + 1]["params"], params);
}

TEST(ControllerFirebaseTest, TheCopyInAReloadedSceneRemovesItselfAndAddsNoSecondReport)
{
    AdsWorld ads;
    // The same address after the load shows that the first object survived, not that a new one
    // took its place.
    const ControllerFirebase* kept = ControllerFirebase::Instance;
    ads.world.engine.LoadScene("Main");
    // Two frames for the scene to load and the surplus copy to go.
    ads.Step(2);
    EXPECT_EQ(ControllerFirebase::Instance, kept);
    int copies = 0;
    for (const GameObject* root : ads.world.GetScene().RootObjects())
        copies += root->GetComponent<ControllerFirebase>() != nullptr ? 1 : 0;
    EXPECT_EQ(copies, 1);

    const std::size_t before = RevenueRecords(ads).size();
    Impression(0.5);
    // A second listener would have added four records instead of two.
    EXPECT_EQ(RevenueRecords(ads).size(), before + 2) << "each name once";
}
