#include "app/StateDump.h"

#include "economy/CoinManager.h"
#include "economy/GlobalVariables.h"
#include "economy/MathUtility.h"
#include "economy/PrefUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/MainLevelManager.h"
#include "production/CustomRoll.h"
#include "production/InputReelController.h"
#include "production/InputReelGroup.h"
#include "production/OutputReelController.h"
#include "production/RopeSystemController.h"

namespace
{
using nlohmann::json;
using Utility::MathUtility;
using Utility::PrefUtility;

const char* StateName(GameManager::eState state)
{
    switch (state)
    {
    case GameManager::eState::MENU:
        return "MENU";
    case GameManager::eState::GAME:
        return "GAME";
    case GameManager::eState::FINISHING:
        return "FINISHING";
    }
    return "MENU";
}

// The eleven stored values as a read with each key's default returns them; booleans as
// their stored integers.
json Prefs()
{
    return {
        {PrefUtility::PREF_MONEY, PrefUtility::GetMoney()},
        {PrefUtility::PREF_IS_FIRST_PLAY, MathUtility::bool2int(PrefUtility::GetIsFirstPlay())},
        {PrefUtility::PREF_IS_TUTORIAL_DONE, MathUtility::bool2int(PrefUtility::GetIsTutorialDone())},
        {PrefUtility::PREF_CURRENT_ROPE_SYSTEM, PrefUtility::GetCurrentRopeSystem()},
        {PrefUtility::PREF_SOUND, MathUtility::bool2int(PrefUtility::GetSoundState())},
        {PrefUtility::PREF_VIBRATION, MathUtility::bool2int(PrefUtility::GetVibrationState())},
        {PrefUtility::PREF_ADD_ROPE_LEVEL, PrefUtility::GetAddLevel()},
        {PrefUtility::PREF_MERGE_LEVEL, PrefUtility::GetMergeLevel()},
        {PrefUtility::PREF_INCOME_UPGRADE_LEVEL, PrefUtility::GetIncomeLevel()},
        {PrefUtility::PREF_RATE_US, MathUtility::bool2int(PrefUtility::IsRateUsAsked())},
        {PrefUtility::PREF_RATE_US_ACCEPTED, MathUtility::bool2int(PrefUtility::IsRateUsAccepted())},
    };
}

json Globals()
{
    return {
        {"IsSoundActive", GlobalVariables::IsSoundActive()},
        {"IsHapticActive", GlobalVariables::IsHapticActive()},
        {"Is2XActive", GlobalVariables::Is2XActive},
        {"IsAutoClickActive", GlobalVariables::IsAutoClickActive},
        {"IsSpeedUp", GlobalVariables::IsSpeedUp},
        {"IsAddSpecialRopeActive", GlobalVariables::IsAddSpecialRopeActive},
    };
}

json Line(const RopeSystemController& line)
{
    json angles = json::array();
    for (const InputReelController* reel : line.MInputReelGroup->Ropes)
        angles.push_back(reel->GetTransform().LocalEulerAngles().y);
    json rollParts = json::array();
    for (const CustomRoll* roll : line.MOutputReelController->Rolls)
        rollParts.push_back(roll->Parts.size());
    return {
        {"reels", line.GetCurrentRopeLevels()},
        {"angles", angles},
        {"ropeType", line.CurrentRopeType()},
        {"speedMultiplier", line.RotateSpeedMultiplier()},
        {"merging", line.IsMerging()},
        {"rolls", line.RollCount()},
        {"rollParts", rollParts},
        {"rollValue", line.MOutputReelController->CalculateMoney()},
    };
}

// The labels and objects the dump shows by field name, with their owners' names for them.
void AddLineWidgets(const RopeSystemController& line, json& dump)
{
    const InputReelGroup& ring = *line.MInputReelGroup;
    if (ring.TxtPerSec != nullptr)
        dump["texts"]["TxtPerSec"] = ring.TxtPerSec->Value;
    if (const Text* rollValue = line.MOutputReelController->TxtCurrentMoney)
        dump["texts"]["TxtCurrentMoney"] = rollValue->Value;
    if (ring.ObjPerSec != nullptr)
        dump["visible"]["ObjPerSec"] = ring.ObjPerSec->ActiveInHierarchy();
}
} // namespace

nlohmann::json StateDump::Build(const Engine& engine)
{
    const Clock& clock = engine.GetClock();
    json dump = {
        {"time", clock.TimeSinceLevelLoad()},
        {"realtime", clock.RealtimeSinceStartup()},
    };
    if (const GameManager* game = GameManager::Instance)
    {
        dump["state"] = StateName(game->GameState);
        dump["initialized"] = game->IsSystemInitialized;
        dump["firstGame"] = game->IsFirstGame;
    }
    if (const CoinManager* coins = CoinManager::Instance)
        dump["money"] = coins->Money;
    dump["prefs"] = Prefs();
    dump["globals"] = Globals();
    if (const auto* levels = LevelSystem::MainLevelManager::Instance; levels && levels->ActiveRopeSystem)
    {
        dump["line"] = Line(*levels->ActiveRopeSystem);
        AddLineWidgets(*levels->ActiveRopeSystem, dump);
    }
    dump["haptics"] = {{"pulses", Services::HapticsDevice().PulsesPlayed()}};
    return dump;
}
