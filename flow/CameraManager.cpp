/*
 * Switches views by toggling two camera objects, both of which must be set before Initialize; the
 * current view is read back from their active flags.
 */
#include "flow/CameraManager.h"

#include "engine/core/GameObject.h"

namespace CameraSystem
{

void CameraManager::Initialize()
{
    SetCameraView(eCameraView::MAIN);
}

void CameraManager::SetCameraView(eCameraView viewType)
{
    switch (viewType)
    {
    case eCameraView::MAIN:
        MainCamera->SetActive(true);
        KnittingCamera->SetActive(false);
        break;
    case eCameraView::KNITTING:
        MainCamera->SetActive(false);
        KnittingCamera->SetActive(true);
        break;
    }
}

CameraManager::eCameraView CameraManager::CurrentView() const
{
    // With both cameras active, or neither, the answer is MAIN.
    return KnittingCamera != nullptr && KnittingCamera->ActiveSelf() && !(MainCamera != nullptr && MainCamera->ActiveSelf())
               ? eCameraView::KNITTING
               : eCameraView::MAIN;
}
} // namespace CameraSystem
