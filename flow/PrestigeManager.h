#pragma once

#include "engine/core/SceneSingleton.h"

// The golden spools: the reset that ends a run for spools. A reset gives
// floor(sqrt(earned / PrestigeUnit)) spools for the money earned since the last one; each
// spool held raises every gain on every map (GameConfigManager::PrestigeFactor).
//
// The reset is all or nothing. Its whole new state (the money back to the start, nothing
// earned, the spools, every map's levels and locks, map 0, the run one higher) is one commit
// of the preference store (PrefUtility::StoreNewRun), and the layout files of the run that
// ends read as empty rings once the stored run has moved past theirs (SaveSystem), so nothing
// else is written. The commit is made by the scene that follows the reset, first thing in its
// start-up: the scene being left may still pay out or finish a merge in the frame of the
// confirmation, and those writes then belong to the run that ends, before the commit, never
// after it over the new run. A kill before the commit leaves the game before the reset,
// after it the game after it, the spools given once.
class PrestigeManager : public SceneSingleton<PrestigeManager>
{
public:
    // The spools the reset asked for; kept across the reload on an object of its own (the
    // engine's kept objects), found and made by the next scene's start-up.
    class Order : public Component
    {
    public:
        int Spools = 0;
    };
    static constexpr const char* OrderObjectName = "PrestigeOrder";

    // The spools held, and what a reset now would give for the money earned in this run.
    int Spools() const;
    int WouldGive() const;
    // The factor on every gain for the spools held (1 with none).
    double Bonus() const;
    // What a reset now would make the factor: the spools held and those it would give.
    double BonusAfterReset() const;
    // The money still to earn in this run before a reset gives one spool more.
    double MoreToEarn() const;

    // Whether the reset can be made now: the game runs, it gives at least one spool and no
    // reset is already under way.
    bool CanReset() const;
    // Orders the reset (false, nothing done, when it cannot be made) and reloads the scene,
    // which makes it: every running bonus, routine, roll and the knitting piece start afresh.
    bool Reset();
    // From the start-up sequence, first: makes a reset the scene before ordered, if any. When
    // its commit cannot be stored, the game stays as it was, the player told "NOT SAVED".
    void Initialize();
};
