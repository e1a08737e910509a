#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"

struct ImpressionData;

// Starts the app-analytics SDK and reports every ad impression that carries revenue as the
// two ad-revenue events. One instance lives for the whole program (kept across scene loads);
// a copy in a reloaded scene removes itself.
class ControllerFirebase : public SceneSingleton<ControllerFirebase>
{
public:
    // Logged for every impression with revenue, with the same six parameters.
    static constexpr const char* AdImpressionEvent = "ad_impression";
    static constexpr const char* CustomAdImpressionEvent = "custom_ad_impression";

    void OnImpressionTrackedEvent(const ImpressionData& impressionData);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isSubscribed = false;
    Event<const ImpressionData&>::ListenerId impressionListener = 0;
};
