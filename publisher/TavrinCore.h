#pragma once

#include <string>

#include "engine/core/SceneSingleton.h"

// The publisher SDK's core object: holds the advertising identifier of this installation
// (made once, kept in the data directory) and uploads the analytics every few seconds and
// when it goes. Lives on an object kept across scene loads.
class TavrinCore : public SceneSingleton<TavrinCore>
{
public:
    static constexpr const char* IdFileName = "tavrin_idfa.txt";
    // Seconds of real time between two uploads of the analytics.
    static constexpr float UploadPeriod = 2.0f;

    std::string idfa;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float lastUpload = 0.0f;
};
