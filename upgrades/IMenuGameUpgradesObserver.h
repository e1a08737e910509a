#pragma once

// The three upgrade buttons of the game menu, paid and free: the upgrade manager, which the
// menu takes as its upgrades observer.
class IMenuGameUpgradesObserver
{
public:
    virtual ~IMenuGameUpgradesObserver() = default;
    virtual void OnAdd() = 0;
    virtual void OnMerge() = 0;
    virtual void OnIncomeUpgrade() = 0;
    virtual void OnFreeAddRope() = 0;
    virtual void OnFreeMergeRopes() = 0;
    virtual void OnFreeIncome() = 0;
};
