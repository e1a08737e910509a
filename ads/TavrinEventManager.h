#pragma once

#include <string>

#include "engine/core/SceneSingleton.h"

// Turns the game's moments of interest into analytics events with fixed names: facade events
// at level 0 through Tavrin, "watched_rewarded" through the app-analytics SDK, and a new
// highest rope level as the facade's level-completed event.
class TavrinEventManager : public SceneSingleton<TavrinEventManager>
{
public:
    void UpgradeUsed(const std::string& key);
    void RewardedSuccess(const std::string& key);
    void RewardedClicked(const std::string& key);
    void RewardedFailed(const std::string& key);

    void RewardedWatched();
    void IntersitialAd();
    void RopeHighScore(int level);
    void AddRope();
    void MergeRopes();
    void IncomeUpgrade();
    void RewardedClickAddRope();
    void RewardedClickMergeRopes();
    void RewardedClickIncomeUpgrade();
    void RewardedClickx5Sell(int x);
    void RewardedAddRope();
    void RewardedMergeRopes();
    void RewardedIncomeUpgrade();
    void Rewardedx5Sell(int x);
    void RewardedAutoClick(bool isPopup);
    void RewardedX2Money(bool isPopup);
    void RewardedX2SpeeedUp(bool isPopup);
    void RewardedAddSpecialRope(bool isPopup);
    void RewardedFailedAddRope();
    void RewardedFailedMergeRopes();
    void RewardedFailedIncomeUpgrade();
    void RewardedFailedx5Sell(int x);
    void OfflineEarningsShown();
    void OfflineEarningsCollect();
    void RewardedClickOfflineEarnings();
    void RewardedOfflineEarnings();
    void RewardedFailedOfflineEarnings();
    // A map unlocked, a map travelled to: the map's index as the level.
    void MapUnlock(int map);
    void MapTravel(int map);
    // A reset of the golden spools made: the spools it gave, as the event's level.
    void Prestige(int spools);
    // No part of the game sends these; they are here for controls the scene may bind.
    void RewardedClickAutoClick(bool isPopup);
    void RewardedClickX2Money(bool isPopup);
    void RewardedClickX2SpeeedUp(bool isPopup);
    void RewardedClickAddSpecialRope(bool isPopup);
    void RewardedFailedAutoClick(bool isPopup);
    void RewardedFailedX2Money(bool isPopup);
    void RewardedFailedX2SpeeedUp(bool isPopup);
    void RewardedFailedAddSpecialRope(bool isPopup);

};
