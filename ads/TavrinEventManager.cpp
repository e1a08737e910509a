/*
 * Gives game events their analytics names and sends them on. The specific methods build a key and
 * pass it to one of four general ones, UpgradeUsed, RewardedSuccess, RewardedClicked or
 * RewardedFailed, which send it to Tavrin with level 0. Map and prestige events go to Tavrin
 * directly with a number of their own, and a watched video goes to AppAnalytics instead. No state
 * is kept, so calls may come in any order, and a repeated call sends its event again.
 */
#include "ads/TavrinEventManager.h"

#include "publisher/AppAnalytics.h"
#include "publisher/Tavrin.h"

namespace
{
// Picks between two complete key names, so that an offer taken from a popup is counted apart from
// the same offer elsewhere: RewardedAutoClick(true) sends RW_AutoClickPopup, and false sends
// RW_AutoClick.
std::string Choose(bool isPopup, const char* popup, const char* plain)
{
    return isPopup ? popup : plain;
}
} // namespace

void TavrinEventManager::UpgradeUsed(const std::string& key)
{
    // The key is sent unchanged. The three methods below do the same, so a success, a click and a
    // failure differ only in the key, and a caller passing its own key must include the RW_,
    // RW_Click_ or RW_Fail_ prefix itself.
    Tavrin::Event(key, 0);
}

void TavrinEventManager::RewardedSuccess(const std::string& key)
{
    Tavrin::Event(key, 0);
}

void TavrinEventManager::RewardedClicked(const std::string& key)
{
    Tavrin::Event(key, 0);
}

void TavrinEventManager::RewardedFailed(const std::string& key)
{
    Tavrin::Event(key, 0);
}

void TavrinEventManager::RewardedWatched()
{
    // Sent when a video was watched to its end, whatever it was for; the RW_ events name the
    // reward and go to Tavrin.
    AppAnalytics::LogEvent("watched_rewarded");
}

void TavrinEventManager::IntersitialAd()
{
    // Shares the upgrade path because that path only sends a key at level 0; the key has no Bt_
    // prefix.
    UpgradeUsed("IntersitialAd");
}

void TavrinEventManager::RopeHighScore(int level)
{
    Tavrin::LevelCompleted(level);
}

void TavrinEventManager::AddRope()
{
    UpgradeUsed("Bt_AddRope");
}

void TavrinEventManager::MergeRopes()
{
    UpgradeUsed("Bt_MergeRopes");
}

void TavrinEventManager::IncomeUpgrade()
{
    UpgradeUsed("Bt_IncomeUpgrade");
}

void TavrinEventManager::RewardedClickAddRope()
{
    RewardedClicked("RW_Click_AddRope");
}

void TavrinEventManager::RewardedClickMergeRopes()
{
    RewardedClicked("RW_Click_MergeRopes");
}

void TavrinEventManager::RewardedClickIncomeUpgrade()
{
    RewardedClicked("RW_Click_IncomeUpgrade");
}

void TavrinEventManager::RewardedClickx5Sell(int x)
{
    // The multiplier comes from the argument, not from the method's name: 5 gives RW_Click_SellX5
    // and 3 gives RW_Click_SellX3.
    RewardedClicked("RW_Click_SellX" + std::to_string(x));
}

void TavrinEventManager::RewardedAddRope()
{
    // Success keys have no word after RW_, where clicks have Click_ and failures have Fail_.
    RewardedSuccess("RW_AddRope");
}

void TavrinEventManager::RewardedMergeRopes()
{
    RewardedSuccess("RW_MergeRopes");
}

void TavrinEventManager::RewardedIncomeUpgrade()
{
    RewardedSuccess("RW_IncomeUpgrade");
}

void TavrinEventManager::Rewardedx5Sell(int x)
{
    // Needs the same x as the click event, or the two land under different multipliers.
    RewardedSuccess("RW_SellX" + std::to_string(x));
}

void TavrinEventManager::RewardedAutoClick(bool isPopup)
{
    RewardedSuccess(Choose(isPopup, "RW_AutoClickPopup", "RW_AutoClick"));
}

void TavrinEventManager::RewardedX2Money(bool isPopup)
{
    // The key says AutoX2Money although the method does not; the click and failure keys use the
    // same stem, which keeps the three comparable.
    RewardedSuccess(Choose(isPopup, "RW_AutoX2MoneyPopup", "RW_AutoX2Money"));
}

void TavrinEventManager::RewardedX2SpeeedUp(bool isPopup)
{
    // The spelling with three e's is part of the key sent. Changing it in one place would split
    // this offer's events from its click and failure keys.
    RewardedSuccess(Choose(isPopup, "RW_X2SpeeedUpPopup", "RW_X2SpeeedUp"));
}

void TavrinEventManager::RewardedAddSpecialRope(bool isPopup)
{
    RewardedSuccess(Choose(isPopup, "RW_AddSpecialRopePopup", "RW_AddSpecialRope"));
}

void TavrinEventManager::RewardedFailedAddRope()
{
    RewardedFailed("RW_Fail_AddRope");
}

void TavrinEventManager::RewardedFailedMergeRopes()
{
    RewardedFailed("RW_Fail_MergeRopes");
}

void TavrinEventManager::RewardedFailedIncomeUpgrade()
{
    RewardedFailed("RW_Fail_IncomeUpgrade");
}

void TavrinEventManager::RewardedFailedx5Sell(int x)
{
    RewardedFailed("RW_Fail_SellX" + std::to_string(x));
}

void TavrinEventManager::MapUnlock(int map)
{
    // The map goes in as the level while the key stays fixed, so all maps share one event name.
    Tavrin::Event("Map_Unlock", map);
}

void TavrinEventManager::MapTravel(int map)
{
    Tavrin::Event("Map_Travel", map);
}

void TavrinEventManager::Prestige(int spools)
{
    Tavrin::Event("Prestige", spools);
}

void TavrinEventManager::OfflineEarningsShown()
{
    UpgradeUsed("OfflineEarnings_Shown");
}

void TavrinEventManager::OfflineEarningsCollect()
{
    UpgradeUsed("OfflineEarnings_Collect");
}

void TavrinEventManager::RewardedClickOfflineEarnings()
{
    RewardedClicked("RW_Click_OfflineEarnings");
}

void TavrinEventManager::RewardedOfflineEarnings()
{
    RewardedSuccess("RW_OfflineEarnings");
}

void TavrinEventManager::RewardedFailedOfflineEarnings()
{
    // Completes the set for this offer, whose click, success and failure keys share the stem
    // OfflineEarnings.
    RewardedFailed("RW_Fail_OfflineEarnings");
}

void TavrinEventManager::RewardedClickAutoClick(bool isPopup)
{
    RewardedClicked(Choose(isPopup, "RW_Click_AutoClickPopup", "RW_Click_AutoClick"));
}

void TavrinEventManager::RewardedClickX2Money(bool isPopup)
{
    RewardedClicked(Choose(isPopup, "RW_Click_AutoX2MoneyPopup", "RW_Click_AutoX2Money"));
}

void TavrinEventManager::RewardedClickX2SpeeedUp(bool isPopup)
{
    RewardedClicked(Choose(isPopup, "RW_Click_X2SpeeedUpPopup", "RW_Click_X2SpeeedUp"));
}

void TavrinEventManager::RewardedClickAddSpecialRope(bool isPopup)
{
    RewardedClicked(Choose(isPopup, "RW_Click_AddSpecialRopePopup", "RW_Click_AddSpecialRope"));
}

void TavrinEventManager::RewardedFailedAutoClick(bool isPopup)
{
    RewardedFailed(Choose(isPopup, "RW_Fail_AutoClickPopup", "RW_Fail_AutoClick"));
}

void TavrinEventManager::RewardedFailedX2Money(bool isPopup)
{
    RewardedFailed(Choose(isPopup, "RW_Fail_AutoX2MoneyPopup", "RW_Fail_AutoX2Money"));
}

void TavrinEventManager::RewardedFailedX2SpeeedUp(bool isPopup)
{
    RewardedFailed(Choose(isPopup, "RW_Fail_X2SpeeedUpPopup", "RW_Fail_X2SpeeedUp"));
}

void TavrinEventManager::RewardedFailedAddSpecialRope(bool isPopup)
{
    // The popup choice must match the one given for the click, or the failure is counted under the
    // other variant.
    RewardedFailed(Choose(isPopup, "RW_Fail_AddSpecialRopePopup", "RW_Fail_AddSpecialRope"));
}
