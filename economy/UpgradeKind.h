#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class GameConfigManager;

// The three upgrades, in the order of their buttons. A kind is the index into every table of
// them: its terms here, its record in the upgrade manager, its button in the menu.
enum class UpgradeKind
{
    AddRope,
    Merge,
    Income,
};

inline constexpr std::array AllUpgradeKinds = {UpgradeKind::AddRope, UpgradeKind::Merge, UpgradeKind::Income};
inline constexpr std::size_t UpgradeKindCount = AllUpgradeKinds.size();

constexpr std::size_t IndexOf(UpgradeKind kind)
{
    return static_cast<std::size_t>(kind);
}

// What the economy keeps of one upgrade kind: where its level is stored and which tuning
// values price it and free it.
struct UpgradeTerms
{
    // Map 0's key of its level; a later map's is this key followed by "_" and the map.
    std::string_view LevelKey;
    // Its price at a level: the pricing equation of these three values, the map's price
    // factor taken into the base and the linear step.
    double GameConfigManager::*ExponentialPrice;
    double GameConfigManager::*IncrementalPrice;
    double GameConfigManager::*BasePrice;
    // Its free variant is offered from this level on, and withdrawn for this many seconds of
    // game time once used.
    int GameConfigManager::*FreeEnablingLevel;
    int GameConfigManager::*FreeDisableTimeAfterUse;
};

const UpgradeTerms& TermsOf(UpgradeKind kind);
