#include "economy/GameConfigManager.h"

#include <string>

#include "economy/PrefUtility.h"
#include "engine/platform/Log.h"
#include "publisher/RemoteConfig.h"
#include "publisher/RemoteValueParser.h"

namespace
{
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
} // namespace

void GameConfigManager::Awake()
{
    Instance = this;
    Log::Info("Gameconfig initialized");
}

void GameConfigManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void GameConfigManager::Initialize()
{
    using D = Defaults;
    MyRopesButtonShowLevel = RemoteInt("MyRopesButtonShowLevel", D::MyRopesButtonShowLevel);
    DefaultRotatingSpeed = RemoteFloat("DefaultRotatingSpeed", D::DefaultRotatingSpeed);
    IdleRotatingSpeedMultiplier = RemoteFloat("IdleRotatingSpeedMultiplier", D::IdleRotatingSpeedMultiplier);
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
    BaseRollPartGain = RemoteFloat("BaseRollPartGain", D::BaseRollPartGain);
    ExponentialRollPartGain = RemoteFloat("ExponentialRollPartGain", D::ExponentialRollPartGain);
    IncrementalRollPartGain = RemoteFloat("IncrementalRollPartGain", D::IncrementalRollPartGain);
    IncomeMultiplierRollPartGain = RemoteFloat("IncomeMultiplierRollPartGain", D::IncomeMultiplierRollPartGain);
    BaseMoneyPointGain = RemoteFloat("BaseMoneyPointGain", D::BaseMoneyPointGain);
    ExponentialMoneyPointGain = RemoteFloat("ExponentialMoneyPointGain", D::ExponentialMoneyPointGain);
    IncrementalMoneyPointGain = RemoteFloat("IncrementalMoneyPointGain", D::IncrementalMoneyPointGain);
    IncomeMultiplierMoneyPointGain =
        RemoteFloat("IncomeMultiplierMoneyPointGain", D::IncomeMultiplierMoneyPointGain);
    BaseAddRopePrice = RemoteFloat("BaseAddRopePrice", D::BaseAddRopePrice);
    IncrementalAddRopePrice = RemoteFloat("IncrementalAddRopePrice", D::IncrementalAddRopePrice);
    ExponentialAddRopePrice = RemoteFloat("ExponentialAddRopePrice", D::ExponentialAddRopePrice);
    BaseMergePrice = RemoteFloat("BaseMergePrice", D::BaseMergePrice);
    IncrementalMergePrice = RemoteFloat("IncrementalMergePrice", D::IncrementalMergePrice);
    ExponentialMergePrice = RemoteFloat("ExponentialMergePrice", D::ExponentialMergePrice);
    BaseIncomePrice = RemoteFloat("BaseIncomePrice", D::BaseIncomePrice);
    IncrementalIncomePrice = RemoteFloat("IncrementalIncomePrice", D::IncrementalIncomePrice);
    ExponentialIncomePrice = RemoteFloat("ExponentialIncomePrice", D::ExponentialIncomePrice);
    OfflineEarningsEnabled = RemoteBool("OfflineEarningsEnabled", D::OfflineEarningsEnabled);
    OfflineEarningsMinSeconds = RemoteInt("OfflineEarningsMinSeconds", D::OfflineEarningsMinSeconds);
    OfflineEarningsMaxSeconds = RemoteInt("OfflineEarningsMaxSeconds", D::OfflineEarningsMaxSeconds);
    OfflineEarningsFactor = RemoteFloat("OfflineEarningsFactor", D::OfflineEarningsFactor);
    KnitSellSeconds = RemoteInt("KnitSellSeconds", D::KnitSellSeconds);
}

const RopeReelMaterial& GameConfigManager::GetRopeReelLevelElement(int level) const
{
    if (level == SpecialRopeLevel() || RopeReelMaterials.empty())
        return SpecialRopeReelMaterial;
    if (level < 0)
    {
        // No caller passes one; a wrong level must cost a wrong colour, not a crash.
        Log::Error("GetRopeReelLevelElement: no entry for rope level " + std::to_string(level) + "; drawn as level 0");
        return RopeReelMaterials.front();
    }
    return RopeReelMaterials[static_cast<std::size_t>(level % RopeReelMaterialsCount())];
}

int GameConfigManager::MaterialToRopeLevel(const Material* material) const
{
    if (material != nullptr && material == SpecialRopeReelMaterial.RopeMaterial.get())
        return SpecialRopeLevel();
    for (int i = 0; i < RopeReelMaterialsCount(); ++i)
    {
        if (material != nullptr && RopeReelMaterials[static_cast<std::size_t>(i)].RopeMaterial.get() == material)
            return i;
    }
    return -1;
}

bool GameConfigManager::IsNewMapButtonReadyToShow() const
{
    return Utility::PrefUtility::GetAddLevel() >= NewMapButtonShowLevel;
}

bool GameConfigManager::IsMyRopesButtonReadyToShow() const
{
    return Utility::PrefUtility::GetAddLevel() >= MyRopesButtonShowLevel;
}

bool GameConfigManager::IsFreeRopeAddUpgradeReadyToEnable() const
{
    return Utility::PrefUtility::GetAddLevel() >= FreeAddRopeEnablingLevel;
}

bool GameConfigManager::IsFreeMergeUpgradeReadyToEnable() const
{
    return Utility::PrefUtility::GetMergeLevel() >= FreeMergeRopesEnablingLevel;
}

bool GameConfigManager::IsFreeIncomeUpgradeReadyToEnable() const
{
    return Utility::PrefUtility::GetIncomeLevel() >= FreeIncomeEnablingLevel;
}

float GameConfigManager::OneEquationToRuleThemAll(float level, float exp, float inc, float baseVal)
{
    return Utility::Formulas::OneEquationToRuleThemAll(level, exp, inc, baseVal);
}

float GameConfigManager::GetAddRopePrice(int level) const
{
    return Utility::Formulas::Price({ExponentialAddRopePrice, IncrementalAddRopePrice, BaseAddRopePrice}, level);
}

float GameConfigManager::GetMergePrice(int level) const
{
    return Utility::Formulas::Price({ExponentialMergePrice, IncrementalMergePrice, BaseMergePrice}, level);
}

float GameConfigManager::GetIncomePrice(int level) const
{
    return Utility::Formulas::Price({ExponentialIncomePrice, IncrementalIncomePrice, BaseIncomePrice}, level);
}

float GameConfigManager::GetMoneyPointSingleRopeGain(int rpLevel, int incLevel) const
{
    return Utility::Formulas::SingleRopeGain(MoneyPointGainTerms(), rpLevel, incLevel);
}

float GameConfigManager::GetRollSingleRopeGain(int rpLevel, int incLevel) const
{
    return Utility::Formulas::SingleRopeGain(RollPartGainTerms(), rpLevel, incLevel);
}

Utility::Formulas::GainTerms GameConfigManager::MoneyPointGainTerms() const
{
    return {{ExponentialMoneyPointGain, IncrementalMoneyPointGain, BaseMoneyPointGain}, IncomeMultiplierMoneyPointGain};
}

Utility::Formulas::GainTerms GameConfigManager::RollPartGainTerms() const
{
    return {{ExponentialRollPartGain, IncrementalRollPartGain, BaseRollPartGain}, IncomeMultiplierRollPartGain};
}
