#pragma once

namespace UI
{
// The three upgrade buttons, paid and free: the upgrade manager.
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
} // namespace UI
