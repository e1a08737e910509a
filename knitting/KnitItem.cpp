/*
 * Shows and hides the points of a knitted piece, with CurrentIndex as the boundary: points below
 * it are knitted and visible, the rest hidden. Initialize must run first, since it fills the list
 * that the other methods index.
 */
#include "knitting/KnitItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "knitting/KnitPoint.h"

void KnitItem::Initialize()
{
    MPoints = GetGameObject().GetComponentsInChildren<KnitPoint>();
    for (KnitPoint* point : MPoints)
        point->GetGameObject().SetActive(false);
}

void KnitItem::Knit(const std::vector<std::shared_ptr<Material>>& materials)
{
    if (IsComplete())
        return;
    KnitPoint& point = *MPoints[static_cast<std::size_t>(CurrentIndex)];
    // The materials are set before the point is shown.
    point.SetMaterials(materials);
    point.GetGameObject().SetActive(true);
    ++CurrentIndex;
}

void KnitItem::Unknit()
{
    if (CurrentIndex == 0)
        return;
    // CurrentIndex is one past the last knitted point, so it steps back first: from 3 to 2, then
    // point 2 is hidden.
    --CurrentIndex;
    MPoints[static_cast<std::size_t>(CurrentIndex)]->GetGameObject().SetActive(false);
}

void KnitItem::Restart()
{
    for (KnitPoint* point : MPoints)
        point->GetGameObject().SetActive(false);
    CurrentIndex = 0;
}

bool KnitItem::IsComplete() const
{
    return CurrentIndex >= static_cast<int>(MPoints.size());
}

glm::vec3 KnitItem::GetCurrentPosition() const
{
    if (MPoints.empty())
        return GetTransform().Position();
    // With five points all knitted, CurrentIndex is 5 and the last point, 4, is used.
    const auto index = static_cast<std::size_t>(IsComplete() ? CurrentIndex - 1 : CurrentIndex);
    return MPoints[index]->GetTransform().Position();
}
