/*
 * Loads the tuning values and answers from them what things cost, what ropes earn, which material
 * draws a rope and which buttons may show. Initialize stores the terms unscaled; the map's factors
 * and the spools' bonus are applied when a price or gain is asked for, from the progress
 * PrefUtility holds at that moment. The arithmetic itself is left to Formulas. Before Initialize
 * has run, the same methods work from the defaults or the scene's values.
 */
#include "economy/GameConfigManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/PrefUtility.h"
#include "engine/platform/Log.h"
#include "publisher/RemoteConfig.h"
#include "publisher/RemoteValueParser.h"

namespace
{
// Plain lookup for show levels, periods and counts, with no check of the sign here. A value that
// feeds a price, gain or payout belongs with the NonNegative readers below.
int RemoteInt(const char* key, int defaultValue)
{
    return RemoteConfig::GetInstance().GetInt(key, defaultValue);
}

float RemoteFloat(const char* key, float defaultValue)
{
    return RemoteConfig::GetInstance().GetFloat(key, defaultValue);
}

bool RemoteBool(const char* key, bool defaultValue)
{
    return RemoteConfig::GetInstance().GetBool(key, defaultValue);
}

// The values a price, a gain or a payout is made of (the line's speeds among them: they set
// how fast it pays) are never negative, or a payout could take money and a purchase give it.
int RemoteNonNegativeInt(const char* key, int defaultValue)
{
    return RemoteConfig::GetInstance().GetNonNegativeInt(key, defaultValue);
}

float RemoteNonNegativeFloat(const char* key, float defaultValue)
{
    return RemoteConfig::GetInstance().GetNonNegativeFloat(key, defaultValue);
}

double RemoteNonNegativeDouble(const char* key, double defaultValue)
{
    return RemoteConfig::GetInstance().GetNonNegativeDouble(key, defaultValue);
}

// MapTunings has exactly MapCount entries, so an index that passes this test can be used on it
// without a further bounds check.
bool IsMap(int map)
{
    return map >= 0 && map < Utility::PrefUtility::MapCount;
}
} // namespace

// Makes this component the one reached through Instance. It reads no remote value: that waits for
// Initialize.
void GameConfigManager::Awake()
{
    Instance = this;
    Log::Info("Gameconfig initialized");
}

void GameConfigManager::Initialize()
{
    using D = Defaults;
    MyRopesButtonShowLevel = RemoteInt("MyRopesButtonShowLevel", D::MyRopesButtonShowLevel);
    DefaultRotatingSpeed = RemoteNonNegativeFloat("DefaultRotatingSpeed", D::DefaultRotatingSpeed);
    IdleRotatingSpeedMultiplier = RemoteNonNegativeFloat("IdleRotatingSpeedMultiplier", D::IdleRotatingSpeedMultiplier);
    NewMapButtonShowLevel = RemoteInt("NewMapButtonShowLevel", D::NewMapButtonShowLevel);
    PopupExitBtnDelay = RemoteFloat("PopupExitBtnDelay", D::PopupExitBtnDelay);
    RateUsPopupAsTime = RemoteInt("RateUsPopupAsTime", D::RateUsPopupAsTime);
    IntersitialFirstShow = RemoteInt("IntersitialFirstShow", D::IntersitialFirstShow);
    IntersitialPeriod = RemoteInt("IntersitialPeriod", D::IntersitialPeriod);
    ResetIntersitialAfterRewardedWatch =
        RemoteBool("ResetIntersitialAfterRewardedWatch", D::ResetIntersitialAfterRewardedWatch);

    Log::Info("IntersitialFirstShow:" + std::to_string(IntersitialFirstShow));
    Log::Info("IntersitialPeriod:" + std::to_string(IntersitialPeriod));

    SellBonusRollCountToAsk = RemoteInt("SellBonusRollCountToAsk", D::SellBonusRollCountToAsk);
    SellBonusReaskTimeOnAfterDeclined =
        RemoteInt("SellBonusReaskTimeOnAfterDeclined", D::SellBonusReaskTimeOnAfterDeclined);
    SellBonusReaskTimeOnAfterAccepted =
        RemoteInt("SellBonusReaskTimeOnAfterAccepted", D::SellBonusReaskTimeOnAfterAccepted);
    ExtraRopeOfferEnablingLevel = RemoteInt("ExtraRopeOfferEnablingLevel", D::ExtraRopeOfferEnablingLevel);
    ExtraRopeOfferPeriodOnCurrentSession =
        RemoteInt("ExtraRopeOfferPeriodOnCurrentSession", D::ExtraRopeOfferPeriodOnCurrentSession);
    ExtraRopeOfferEnablingLevelOnCurrentSession =
        RemoteInt("ExtraRopeOfferEnablingLevelOnCurrentSession", D::ExtraRopeOfferEnablingLevelOnCurrentSession);
    PopUpTimeFirst = static_cast<float>(RemoteInt("PopUpTimeFirst", D::PopUpTimeFirst));
    PopupPeriod = static_cast<float>(RemoteInt("PopupPeriod", D::PopupPeriod));

    Log::Info("PopUpTimeFirst:" + RemoteValueParser::Format(PopUpTimeFirst));
    Log::Info("PopupPeriod:" + RemoteValueParser::Format(PopupPeriod));

    FreeAddRopeEnablingLevel = RemoteInt("FreeAddRopeEnablingLevel", D::FreeAddRopeEnablingLevel);
    FreeMergeRopesEnablingLevel = RemoteInt("FreeMergeRopesEnablingLevel", D::FreeMergeRopesEnablingLevel);
    FreeIncomeEnablingLevel = RemoteInt("FreeIncomeEnablingLevel", D::FreeIncomeEnablingLevel);
    // From here on come the terms of the equation. They are kept as map 0 uses them, without any
    // factor, so a change of map or of the spools held needs no second load.
    BaseRollPartGain = RemoteNonNegativeDouble("BaseRollPartGain", D::BaseRollPartGain);
    ExponentialRollPartGain = RemoteNonNegativeDouble("ExponentialRollPartGain", D::ExponentialRollPartGain);
    IncrementalRollPartGain = RemoteNonNegativeDouble("IncrementalRollPartGain", D::IncrementalRollPartGain);
    IncomeMultiplierRollPartGain = RemoteNonNegativeDouble("IncomeMultiplierRollPartGain", D::IncomeMultiplierRollPartGain);
    BaseMoneyPointGain = RemoteNonNegativeDouble("BaseMoneyPointGain", D::BaseMoneyPointGain);
    ExponentialMoneyPointGain = RemoteNonNegativeDouble("ExponentialMoneyPointGain", D::ExponentialMoneyPointGain);
    IncrementalMoneyPointGain = RemoteNonNegativeDouble("IncrementalMoneyPointGain", D::IncrementalMoneyPointGain);
    IncomeMultiplierMoneyPointGain =
        RemoteNonNegativeDouble("IncomeMultiplierMoneyPointGain", D::IncomeMultiplierMoneyPointGain);
    BaseAddRopePrice = RemoteNonNegativeDouble("BaseAddRopePrice", D::BaseAddRopePrice);
    IncrementalAddRopePrice = RemoteNonNegativeDouble("IncrementalAddRopePrice", D::IncrementalAddRopePrice);
    ExponentialAddRopePrice = RemoteNonNegativeDouble("ExponentialAddRopePrice", D::ExponentialAddRopePrice);
    BaseMergePrice = RemoteNonNegativeDouble("BaseMergePrice", D::BaseMergePrice);
    IncrementalMergePrice = RemoteNonNegativeDouble("IncrementalMergePrice", D::IncrementalMergePrice);
    ExponentialMergePrice = RemoteNonNegativeDouble("ExponentialMergePrice", D::ExponentialMergePrice);
    BaseIncomePrice = RemoteNonNegativeDouble("BaseIncomePrice", D::BaseIncomePrice);
    IncrementalIncomePrice = RemoteNonNegativeDouble("IncrementalIncomePrice", D::IncrementalIncomePrice);
    ExponentialIncomePrice = RemoteNonNegativeDouble("ExponentialIncomePrice", D::ExponentialIncomePrice);
    OfflineEarningsEnabled = RemoteBool("OfflineEarningsEnabled", D::OfflineEarningsEnabled);
    OfflineEarningsMinSeconds = RemoteNonNegativeInt("OfflineEarningsMinSeconds", D::OfflineEarningsMinSeconds);
    OfflineEarningsMaxSeconds = RemoteNonNegativeInt("OfflineEarningsMaxSeconds", D::OfflineEarningsMaxSeconds);
    OfflineEarningsFactor = RemoteNonNegativeDouble("OfflineEarningsFactor", D::OfflineEarningsFactor);
    KnitSellSeconds = RemoteNonNegativeInt("KnitSellSeconds", D::KnitSellSeconds);
    PrestigeUnit = RemoteNonNegativeDouble("PrestigeUnit", D::PrestigeUnit);
    // The non-negative reader lets 0 through, but SpoolsFor divides by this value. Written as a
    // negated comparison, the test catches NaN as well as 0.
    if (!(PrestigeUnit > 0.0))
    {
        Log::Error("PrestigeUnit must be above 0 (a spool for no money); the default " +
                   RemoteValueParser::Format(D::PrestigeUnit) + " is kept");
        PrestigeUnit = D::PrestigeUnit;
    }
    PrestigeSpoolBonus = RemoteNonNegativeDouble("PrestigeSpoolBonus", D::PrestigeSpoolBonus);
    // The fallback is the field itself, not a constant from Defaults, so the link set in the scene
    // survives when the remote configuration has none.
    RateUsLink = RemoteConfig::GetInstance().GetLink("RateUsLink", RateUsLink);
    // Starts at 1 so that map 0 keeps its factors of 1 and its price of 0, whatever is configured
    // remotely.
    for (std::size_t map = 1; map < MapTunings.size(); ++map)
    {
        const std::string index = std::to_string(map);
        const D::MapTuning& fallback = D::Maps[map];
        // For map 2 the keys are MapGainFactor2, MapPriceFactor2 and MapUnlockPrice2. Each joined
        // string is a temporary that lives until the whole statement ends, so its c_str() stays
        // valid during the lookup.
        MapTunings[map] = {RemoteNonNegativeDouble(("MapGainFactor" + index).c_str(), fallback.GainFactor),
                           RemoteNonNegativeDouble(("MapPriceFactor" + index).c_str(), fallback.PriceFactor),
                           RemoteNonNegativeDouble(("MapUnlockPrice" + index).c_str(), fallback.UnlockPrice)};
    }
}

const std::vector<RopeReelMaterial>& GameConfigManager::CurrentRopeReelMaterials() const
{
    // A negative map becomes a huge index in this cast, and the size test on the next line then
    // rejects it.
    const auto map = static_cast<std::size_t>(Utility::PrefUtility::GetCurrentMap());
    if (map > 0 && map < Maps.size() && !Maps[map].RopeReelMaterials.empty())
        return Maps[map].RopeReelMaterials;
    return RopeReelMaterials;
}

std::string GameConfigManager::MapName(int map) const
{
    // The sign is tested before the cast, so an index below 0 falls through to the default name,
    // as does one past the table or an entry with an empty name.
    if (map >= 0 && map < static_cast<int>(Maps.size()) && !Maps[static_cast<std::size_t>(map)].Name.empty())
        return Maps[static_cast<std::size_t>(map)].Name;
    return DefaultMapName(map);
}

std::string GameConfigManager::DefaultMapName(int map)
{
    // Players count maps from 1, so index 2 reads "MAP 3".
    return "MAP " + std::to_string(map + 1);
}

double GameConfigManager::MapGainFactor(int map) const
{
    return IsMap(map) ? MapTunings[static_cast<std::size_t>(map)].GainFactor : 1.0;
}

// Reads the stored spool count on each call, so gains follow a reset without anything to refresh.
double GameConfigManager::PrestigeFactor() const
{
    return PrestigeFactor(Utility::PrefUtility::GetSpools());
}

double GameConfigManager::PrestigeFactor(int spools) const
{
    // The bonus adds up and does not compound: with 0.1 per spool, 3 spools give 1.3. A count of 0
    // or less gives exactly 1.
    return spools > 0 ? 1.0 + static_cast<double>(spools) * PrestigeSpoolBonus : 1.0;
}

int GameConfigManager::SpoolsFor(double earned) const
{
    // Negated comparisons, so that NaN gives no spools, just as 0 or a negative amount does.
    if (!(earned > 0.0) || !(PrestigeUnit > 0.0))
        return 0;
    // With a unit of 10,000, earning 9,999 gives 0 spools, 40,000 gives 2 and 90,000 gives 3.
    const double spools = std::floor(std::sqrt(earned / PrestigeUnit));
    const int held = Utility::PrefUtility::GetSpools();
    // What can still be added to the spools held before the count passes the largest int.
    const double room = static_cast<double>(std::numeric_limits<int>::max() - held);
    // The minimum is taken while both are doubles: converting a double beyond the int range would
    // be undefined, and infinite earnings end up as the room left.
    return static_cast<int>(std::min(spools, room));
}

double GameConfigManager::MapPriceFactor(int map) const
{
    return IsMap(map) ? MapTunings[static_cast<std::size_t>(map)].PriceFactor : 1.0;
}

double GameConfigManager::MapUnlockPrice(int map) const
{
    // Infinity compares above every finite amount of money, so an index that names no map can
    // never look affordable.
    return IsMap(map) ? MapTunings[static_cast<std::size_t>(map)].UnlockPrice : std::numeric_limits<double>::infinity();
}

const RopeReelMaterial& GameConfigManager::GetRopeReelLevelElement(int level) const
{
    const std::vector<RopeReelMaterial>& materials = CurrentRopeReelMaterials();
    // The special level must be tested before the wrap below. With 10 ordinary entries it is level
    // 11, which the modulo would turn into entry 1. Its number comes from map 0's table on every
    // map, while the wrap uses the current map's table. The empty test also guards front() and the
    // modulo by size.
    if (level == SpecialRopeLevel() || materials.empty())
        return SpecialRopeReelMaterial;
    if (level < 0)
    {
        // No caller passes one; a wrong level must cost a wrong colour, not a crash.
        Log::Error("GetRopeReelLevelElement: no entry for rope level " + std::to_string(level) + "; drawn as level 0");
        return materials.front();
    }
    // With 10 entries, level 9 draws entry 9, level 10 entry 0 and level 12 entry 2.
    return materials[static_cast<std::size_t>(level) % materials.size()];
}

// Not a full inverse of GetRopeReelLevelElement: a level that wrapped around the table comes back
// as its entry's index, so with 10 entries level 12 returns as 2.
int GameConfigManager::MaterialToRopeLevel(const Material* material) const
{
    // Without the null test, a null argument would match an entry that has no material set; as it
    // is, null ends in -1.
    if (material != nullptr && material == SpecialRopeReelMaterial.RopeMaterial.get())
        return SpecialRopeLevel();
    const std::vector<RopeReelMaterial>& materials = CurrentRopeReelMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        if (material != nullptr && materials[i].RopeMaterial.get() == material)
            return static_cast<int>(i);
    }
    return -1;
}

bool GameConfigManager::IsNewMapButtonReadyToShow() const
{
    // The map panel holds the reset: it is reachable once it has anything to give.
    if (Utility::PrefUtility::GetSpools() > 0 || SpoolsFor(Utility::PrefUtility::GetEarned()) > 0)
        return true;
    // Map 0 is skipped because it is never locked and would make the answer true from the start.
    for (int map = 1; map < Utility::PrefUtility::MapCount; ++map)
    {
        if (Utility::PrefUtility::IsMapUnlocked(map))
            return true;
    }
    // Reached with no spool held or due and no later map unlocked.
    return Utility::PrefUtility::GetAddLevel() >= NewMapButtonShowLevel;
}

bool GameConfigManager::IsMyRopesButtonReadyToShow() const
{
    // Map 0 is asked for by number, so arriving on a new map with few ropes does not hide a button
    // already earned.
    return Utility::PrefUtility::GetLevel(UpgradeKind::AddRope, 0) >= MyRopesButtonShowLevel ||
           Utility::PrefUtility::GetAddLevel() >= MyRopesButtonShowLevel;
}

bool GameConfigManager::IsFreeUpgradeReadyToEnable(UpgradeKind kind) const
{
    // TermsOf gives pointers to members of this class, and `this->*` reads the field through them.
    // The threshold is therefore the one this instance holds now, remote value included.
    return Utility::PrefUtility::GetLevel(kind) >= this->*TermsOf(kind).FreeEnablingLevel;
}

int GameConfigManager::FreeUpgradeDisableTimeAfterUse(UpgradeKind kind) const
{
    return this->*TermsOf(kind).FreeDisableTimeAfterUse;
}

double GameConfigManager::OneEquationToRuleThemAll(double level, double exp, double inc, double baseVal)
{
    return Utility::Formulas::OneEquationToRuleThemAll(level, exp, inc, baseVal);
}

// The map's factor goes into the base and the linear step, so that the whole equation is
// multiplied by it; a factor of 1 (map 0) leaves every value exactly as it was.
double GameConfigManager::GetPrice(UpgradeKind kind, int level) const
{
    return GetPrice(kind, level, Utility::PrefUtility::GetCurrentMap());
}

// Takes the map explicitly, so a price can be computed for a map other than the one being played;
// the spools' factor plays no part in prices.
double GameConfigManager::GetPrice(UpgradeKind kind, int level, int map) const
{
    const UpgradeTerms& terms = TermsOf(kind);
    const double factor = MapPriceFactor(map);
    // The growth factor stays unscaled, as it is raised to the level. With the defaults, AddRope
    // at level 1 costs 10 + 1.01 * 10 = 20.1 on map 0; on map 1, whose factor is 4, it costs 40 +
    // 1.01 * 40 = 80.4.
    return Utility::Formulas::Price({this->*terms.ExponentialPrice, this->*terms.IncrementalPrice * factor,
                                     this->*terms.BasePrice * factor},
                                    level);
}

// Builds the terms anew on every call, reading the map and the spools each time. To add up many
// ropes, take MoneyPointGainTerms once and pass it to Formulas::SumOfGains.
double GameConfigManager::GetMoneyPointSingleRopeGain(int rpLevel, int incLevel) const
{
    return Utility::Formulas::SingleRopeGain(MoneyPointGainTerms(), rpLevel, incLevel);
}

double GameConfigManager::GetRollSingleRopeGain(int rpLevel, int incLevel) const
{
    return Utility::Formulas::SingleRopeGain(RollPartGainTerms(), rpLevel, incLevel);
}

// The spools' factor rides with the map's, so every gain, every label and the away pay follow
// it; with no spool held it is exactly 1, and map 0's numbers are the design's to the bit.
Utility::Formulas::GainTerms GameConfigManager::MoneyPointGainTerms() const
{
    // On map 1 with 2 spools, the defaults give 6 * 1.2 = 7.2. A level 2 rope at income level 0
    // then earns 2 * 7.2 + 1.21 * 7.2 = 23.112.
    const double factor = MapGainFactor(Utility::PrefUtility::GetCurrentMap()) * PrestigeFactor();
    // The income multiplier is left unscaled: it multiplies the equation's result, which already
    // carries the factor.
    return {{ExponentialMoneyPointGain, IncrementalMoneyPointGain * factor, BaseMoneyPointGain * factor},
            IncomeMultiplierMoneyPointGain};
}

Utility::Formulas::GainTerms GameConfigManager::RollPartGainTerms() const
{
    // Must stay the same factor as in MoneyPointGainTerms, so that both gains keep their
    // proportion on every map. They differ in their own terms: at income level 2 the defaults
    // multiply a roll gain by 1.05 * 2 + 1 = 3.1 and a money point gain by 3.
    const double factor = MapGainFactor(Utility::PrefUtility::GetCurrentMap()) * PrestigeFactor();
    return {{ExponentialRollPartGain, IncrementalRollPartGain * factor, BaseRollPartGain * factor},
            IncomeMultiplierRollPartGain};
}
