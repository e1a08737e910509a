#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdvertisingManager.h"
#include "ads/ControllerFirebase.h"
#include "effects/UIFX_Text.h"
#include "engine/ui/Text.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MXAdvertisementManager.h"
#include "support/LineWorld.h"

// The main scene with its test-ad network brought up: the SDK ready and a rewarded video
// loaded and the banner shown (about three seconds in).
class AdsWorld : public LineWorld
{
public:
    explicit AdsWorld(bool withTutorial = false) : LineWorld(withTutorial) { Step(200); }

    TestAdNetwork& Network() { return MXAdvertisementManager::Instance->Network(); }
    AdvertisingManager& Ads() { return *AdvertisingManager::Instance; }

    // The analytics sent so far, by event name, in order; the ad-revenue events that every ad
    // impression brings are left out unless asked for.
    std::vector<std::string> Events(bool withAdRevenue = false)
    {
        AnalyticsLog::GetInstance().Flush();
        std::vector<std::string> names;
        const auto found = world.files.Files.find(AnalyticsLog::FileName);
        if (found == world.files.Files.end())
            return names;
        std::size_t start = 0;
        for (std::size_t end; (end = found->second.find('\n', start)) != std::string::npos; start = end + 1)
        {
            std::string name = nlohmann::json::parse(found->second.substr(start, end - start))["event"].get<std::string>();
            if (withAdRevenue || (name != ControllerFirebase::AdImpressionEvent && name != ControllerFirebase::CustomAdImpressionEvent))
                names.push_back(std::move(name));
        }
        return names;
    }

    // Whether a floating screen message with this text is live ("AD IS NOT READY!").
    bool MessageShown(const std::string& text)
    {
        for (GameObject* root : world.GetScene().RootObjects())
        {
            for (const UIFX_Text* message : root->GetComponentsInChildren<UIFX_Text>())
            {
                if (message->Txt->Value == text)
                    return true;
            }
        }
        return false;
    }

    // Runs frames until the rewarded video being shown has ended.
    void WatchVideo()
    {
        for (int frame = 0; frame < 60 * 30 && Network().IsShowingRewarded(); ++frame)
            Step();
    }
};
