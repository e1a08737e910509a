#pragma once

#include <array>
#include <string>
#include <vector>

#include "economy/Formulas.h"
#include "economy/GameMap.h"
#include "economy/PrefUtility.h"
#include "economy/RopeReelMaterial.h"
#include "economy/UpgradeKind.h"
#include "engine/core/SceneSingleton.h"

class Material;

// Every tuning value of the game, the rope reel materials table and the one pricing equation
// from which every price and every gain is computed. Initialize replaces the tuning values
// once at start-up with the remote configuration's, each under its field's own name, with
// the defaults below; nothing changes them afterwards. The values that prices, gains and
// payouts are made of (the gains, the prices, the line's speeds, the earnings while away and
// KnitSellSeconds) are 0 or more: a negative remote value is refused and the default kept.
// Every value that money is made of (the gains' and prices' terms, the maps' factors and
// unlock prices, the share paid for time away) is a 64-bit real, as money is; speeds and
// times are 32-bit.
class GameConfigManager : public SceneSingleton<GameConfigManager>
{
public:
    // Defaults of the remote lookups; also the values a fresh component starts with.
    struct Defaults
    {
        static constexpr float DefaultRotatingSpeed = 175.0f;
        static constexpr float IdleRotatingSpeedMultiplier = 0.15f;
        static constexpr int MyRopesButtonShowLevel = 3;
        static constexpr int NewMapButtonShowLevel = 8;
        static constexpr float PopupExitBtnDelay = 2.0f;
        static constexpr int RateUsPopupAsTime = 300;
        static constexpr int IntersitialFirstShow = 60;
        static constexpr int IntersitialPeriod = 60;
        static constexpr bool ResetIntersitialAfterRewardedWatch = true;
        static constexpr int SellBonusRollCountToAsk = 2;
        static constexpr int SellBonusReaskTimeOnAfterAccepted = 45;
        static constexpr int SellBonusReaskTimeOnAfterDeclined = 15;
        static constexpr int ExtraRopeOfferEnablingLevel = 8;
        static constexpr int ExtraRopeOfferPeriodOnCurrentSession = 4;
        static constexpr int ExtraRopeOfferEnablingLevelOnCurrentSession = 4;
        static constexpr int PopUpTimeFirst = 90;
        static constexpr int PopupPeriod = 60;
        static constexpr int FreeAddRopeEnablingLevel = 6;
        static constexpr int FreeMergeRopesEnablingLevel = 2;
        static constexpr int FreeIncomeEnablingLevel = 1;
        static constexpr int FreeUpgradeDisableTimeAfterUse = 30;
        static constexpr double BaseRollPartGain = 1.0;
        static constexpr double ExponentialRollPartGain = 1.1;
        static constexpr double IncrementalRollPartGain = 1.0;
        static constexpr double IncomeMultiplierRollPartGain = 1.05;
        static constexpr double BaseMoneyPointGain = 1.0;
        static constexpr double ExponentialMoneyPointGain = 1.1;
        static constexpr double IncrementalMoneyPointGain = 1.0;
        static constexpr double IncomeMultiplierMoneyPointGain = 1.0;
        static constexpr double BaseAddRopePrice = 10.0;
        static constexpr double IncrementalAddRopePrice = 10.0;
        static constexpr double ExponentialAddRopePrice = 1.01;
        static constexpr double BaseMergePrice = 50.0;
        static constexpr double IncrementalMergePrice = 100.0;
        static constexpr double ExponentialMergePrice = 1.04;
        static constexpr double BaseIncomePrice = 100.0;
        static constexpr double IncrementalIncomePrice = 750.0;
        static constexpr double ExponentialIncomePrice = 2.5;
        static constexpr bool OfflineEarningsEnabled = true;
        static constexpr int OfflineEarningsMinSeconds = 300;
        // Four hours.
        static constexpr int OfflineEarningsMaxSeconds = 14400;
        static constexpr double OfflineEarningsFactor = 0.5;
        static constexpr int KnitSellSeconds = 30;
        // The golden spools: a reset gives floor(sqrt(earned / PrestigeUnit)) of them, and
        // each held raises every gain by PrestigeSpoolBonus (0.1: +10 %), added up.
        static constexpr double PrestigeUnit = 1e4;
        static constexpr double PrestigeSpoolBonus = 0.1;
        // The maps, by index: every gain and every price of the pricing equation there is
        // multiplied by the map's factors, and a later map costs its unlock price once. Map 0
        // multiplies by 1 and is never locked.
        struct MapTuning
        {
            double GainFactor;
            double PriceFactor;
            double UnlockPrice;
        };
        static constexpr MapTuning Maps[] = {
            {1.0, 1.0, 0.0},
            {6.0, 4.0, 10000.0},
            {40.0, 30.0, 5000000.0},
        };
    };
    static_assert(std::size(Defaults::Maps) == Utility::PrefUtility::MapCount,
                  "Defaults::Maps needs one entry per map (PrefUtility::MapCount): give a new map its gain "
                  "factor, price factor and unlock price there, or it would be free");

    // Set in the scene; never read from the remote configuration.
    RopeReelMaterial SpecialRopeReelMaterial;
    // Entry i draws rope level i on map 0; the scene gives at least one.
    std::vector<RopeReelMaterial> RopeReelMaterials;
    // Set in the scene, one per map (index = map). Map 0 draws with RopeReelMaterials;
    // each later map brings a table of its own of the same length.
    std::vector<GameMap> Maps;

    float DefaultRotatingSpeed = Defaults::DefaultRotatingSpeed;
    float IdleRotatingSpeedMultiplier = Defaults::IdleRotatingSpeedMultiplier;
    int MyRopesButtonShowLevel = Defaults::MyRopesButtonShowLevel;
    int NewMapButtonShowLevel = Defaults::NewMapButtonShowLevel;
    float PopupExitBtnDelay = Defaults::PopupExitBtnDelay;
    int RateUsPopupAsTime = Defaults::RateUsPopupAsTime;
    int IntersitialFirstShow = Defaults::IntersitialFirstShow;
    int IntersitialPeriod = Defaults::IntersitialPeriod;
    bool ResetIntersitialAfterRewardedWatch = Defaults::ResetIntersitialAfterRewardedWatch;
    int SellBonusRollCountToAsk = Defaults::SellBonusRollCountToAsk;
    int SellBonusReaskTimeOnAfterAccepted = Defaults::SellBonusReaskTimeOnAfterAccepted;
    int SellBonusReaskTimeOnAfterDeclined = Defaults::SellBonusReaskTimeOnAfterDeclined;
    int ExtraRopeOfferEnablingLevel = Defaults::ExtraRopeOfferEnablingLevel;
    int ExtraRopeOfferPeriodOnCurrentSession = Defaults::ExtraRopeOfferPeriodOnCurrentSession;
    int ExtraRopeOfferEnablingLevelOnCurrentSession = Defaults::ExtraRopeOfferEnablingLevelOnCurrentSession;
    // Reals on the component, looked up as integers.
    float PopUpTimeFirst = Defaults::PopUpTimeFirst;
    float PopupPeriod = Defaults::PopupPeriod;
    int FreeAddRopeEnablingLevel = Defaults::FreeAddRopeEnablingLevel;
    int FreeMergeRopesEnablingLevel = Defaults::FreeMergeRopesEnablingLevel;
    int FreeIncomeEnablingLevel = Defaults::FreeIncomeEnablingLevel;
    // Set in the scene; never read from the remote configuration.
    int FreeAddRopeDisableTimeAfterUse = Defaults::FreeUpgradeDisableTimeAfterUse;
    int FreeMergeRopesDisableTimeAfterUse = Defaults::FreeUpgradeDisableTimeAfterUse;
    int FreeIncomeDisableTimeAfterUse = Defaults::FreeUpgradeDisableTimeAfterUse;
    double BaseRollPartGain = Defaults::BaseRollPartGain;
    double ExponentialRollPartGain = Defaults::ExponentialRollPartGain;
    double IncrementalRollPartGain = Defaults::IncrementalRollPartGain;
    double IncomeMultiplierRollPartGain = Defaults::IncomeMultiplierRollPartGain;
    double BaseMoneyPointGain = Defaults::BaseMoneyPointGain;
    double ExponentialMoneyPointGain = Defaults::ExponentialMoneyPointGain;
    double IncrementalMoneyPointGain = Defaults::IncrementalMoneyPointGain;
    double IncomeMultiplierMoneyPointGain = Defaults::IncomeMultiplierMoneyPointGain;
    double BaseAddRopePrice = Defaults::BaseAddRopePrice;
    double IncrementalAddRopePrice = Defaults::IncrementalAddRopePrice;
    double ExponentialAddRopePrice = Defaults::ExponentialAddRopePrice;
    double BaseMergePrice = Defaults::BaseMergePrice;
    double IncrementalMergePrice = Defaults::IncrementalMergePrice;
    double ExponentialMergePrice = Defaults::ExponentialMergePrice;
    double BaseIncomePrice = Defaults::BaseIncomePrice;
    double IncrementalIncomePrice = Defaults::IncrementalIncomePrice;
    double ExponentialIncomePrice = Defaults::ExponentialIncomePrice;
    // Earnings while away: paid for an absence of at least the minimum, counted up to the
    // maximum, at this fraction of the idle income.
    bool OfflineEarningsEnabled = Defaults::OfflineEarningsEnabled;
    int OfflineEarningsMinSeconds = Defaults::OfflineEarningsMinSeconds;
    int OfflineEarningsMaxSeconds = Defaults::OfflineEarningsMaxSeconds;
    double OfflineEarningsFactor = Defaults::OfflineEarningsFactor;
    // A complete knitted piece sells for at most this many seconds of the line's idle income.
    int KnitSellSeconds = Defaults::KnitSellSeconds;
    // The money earned that one golden spool stands for (its square root counts: four times
    // as much gives two); above 0, a remote 0 being refused.
    double PrestigeUnit = Defaults::PrestigeUnit;
    // What each spool held adds to the factor on every gain.
    double PrestigeSpoolBonus = Defaults::PrestigeSpoolBonus;
    // Where the rate-us button goes; empty opens nothing. Set in the scene from the set-up
    // values; the remote key of the same name replaces it.
    std::string RateUsLink;
    // By map: its factors and unlock price, looked up for each later map i as MapGainFactor,
    // MapPriceFactor and MapUnlockPrice followed by i (MapUnlockPrice1, ...). Map 0 has no keys.
    std::array<Defaults::MapTuning, Utility::PrefUtility::MapCount> MapTunings = std::to_array(Defaults::Maps);

    // Reads the remote values, once, from the start-up sequence.
    void Initialize();

    int RopeReelMaterialsCount() const { return static_cast<int>(RopeReelMaterials.size()); }
    // With N ordinary entries the special rope is level N + 1 (not N).
    int SpecialRopeLevel() const { return RopeReelMaterialsCount() + 1; }
    // The materials of the map being played: its own table, or RopeReelMaterials on map 0
    // (and on a map the scene gave no table).
    const std::vector<RopeReelMaterial>& CurrentRopeReelMaterials() const;
    // The entry that draws `level` on the map being played: the special entry for
    // SpecialRopeLevel, otherwise entry level mod N (levels from N up wrap around the table).
    const RopeReelMaterial& GetRopeReelLevelElement(int level) const;
    // The level whose entry of the map being played has `material` (by identity): the
    // special level first, then the lowest index; -1 if none.
    int MaterialToRopeLevel(const Material* material) const;
    // A map's short name, as the map panel shows it.
    std::string MapName(int map) const;
    // The name of a map the set-up data leaves unnamed: "MAP 1" for map 0.
    static std::string DefaultMapName(int map);
    // What a map multiplies its gains and its prices by: 1 on map 0, and on an index that
    // names no map (map 0 is played then).
    double MapGainFactor(int map) const;
    double MapPriceFactor(int map) const;
    // What every gain on every map is multiplied by for the spools held: 1 + spools *
    // PrestigeSpoolBonus, exactly 1 while none is held.
    double PrestigeFactor() const;
    double PrestigeFactor(int spools) const;
    // The spools a reset would give for `earned` money: floor(sqrt(earned / PrestigeUnit)),
    // held so that the spools held and given stay a count the store keeps.
    int SpoolsFor(double earned) const;
    // What unlocking a map costs: 0 for map 0, which is never locked; infinite (it cannot be
    // bought) for an index that names no map.
    double MapUnlockPrice(int map) const;

    // The new-map button comes with NewMapButtonShowLevel ropes bought on the first map; once
    // a later map is unlocked it is the way between the maps, shown on every map from the
    // moment of arrival; and once a golden spool is held or a reset would give one, it is the
    // way to the reset, shown on every map whatever the ropes bought.
    bool IsNewMapButtonReadyToShow() const;
    // The my-ropes button comes with MyRopesButtonShowLevel ropes bought on map 0 (map 0's
    // stored level says it has shown there, across restarts) and then shows on every map;
    // on another map, also from that many ropes bought there.
    bool IsMyRopesButtonReadyToShow() const;
    // Whether the free variant of `kind` may be offered: its level on the map played has
    // reached its enabling level.
    bool IsFreeUpgradeReadyToEnable(UpgradeKind kind) const;
    // How many seconds of game time the free variant of `kind` is withdrawn once used.
    int FreeUpgradeDisableTimeAfterUse(UpgradeKind kind) const;

    // level * inc + exp ^ level * baseVal, in 64-bit floating point.
    static double OneEquationToRuleThemAll(double level, double exp, double inc, double baseVal);
    // The price of `kind` at `level` on the map played, or on `map`.
    double GetPrice(UpgradeKind kind, int level) const;
    double GetPrice(UpgradeKind kind, int level, int map) const;
    double GetAddRopePrice(int level) const { return GetPrice(UpgradeKind::AddRope, level); }
    double GetMergePrice(int level) const { return GetPrice(UpgradeKind::Merge, level); }
    double GetIncomePrice(int level) const { return GetPrice(UpgradeKind::Income, level); }
    double GetMoneyPointSingleRopeGain(int rpLevel, int incLevel) const;
    double GetRollSingleRopeGain(int rpLevel, int incLevel) const;
    // The tuning values of the two gains on the map being played (its gain factor taken into
    // the base and the linear step), for sums of many of them.
    Utility::Formulas::GainTerms MoneyPointGainTerms() const;
    Utility::Formulas::GainTerms RollPartGainTerms() const;

protected:
    void Awake() override;
};
