/*
 * Ties each upgrade kind to its level key and to the GameConfigManager members that price and free
 * it. The rows hold pointers to members, not values, so a tuning value is read only when a caller
 * applies one to a manager object.
 */
#include "economy/UpgradeKind.h"

#include "economy/GameConfigManager.h"
#include "economy/PrefUtility.h"

namespace
{
using Utility::PrefUtility;
using G = GameConfigManager;

// By kind, in the enumeration's order.
constexpr std::array<UpgradeTerms, UpgradeKindCount> Terms = {{
    {PrefUtility::PREF_ADD_ROPE_LEVEL, &G::ExponentialAddRopePrice, &G::IncrementalAddRopePrice,
     &G::BaseAddRopePrice, &G::FreeAddRopeEnablingLevel, &G::FreeAddRopeDisableTimeAfterUse},
    {PrefUtility::PREF_MERGE_LEVEL, &G::ExponentialMergePrice, &G::IncrementalMergePrice, &G::BaseMergePrice,
     &G::FreeMergeRopesEnablingLevel, &G::FreeMergeRopesDisableTimeAfterUse},
    {PrefUtility::PREF_INCOME_UPGRADE_LEVEL, &G::ExponentialIncomePrice, &G::IncrementalIncomePrice,
     &G::BaseIncomePrice, &G::FreeIncomeEnablingLevel, &G::FreeIncomeDisableTimeAfterUse},
}};
} // namespace

const UpgradeTerms& TermsOf(UpgradeKind kind)
{
    // Unchecked index: Income is 2, the third row.
    return Terms[IndexOf(kind)];
}
