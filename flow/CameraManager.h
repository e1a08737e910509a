#pragma once

#include "engine/core/SceneSingleton.h"

class GameObject;

namespace CameraSystem
{
// Selects the view: exactly one of the two camera objects is active, the main camera
// looking at the production line or the knitting camera looking at the knitting item.
class CameraManager : public SceneSingleton<CameraManager>
{
public:
    enum class eCameraView
    {
        MAIN = 0,
        KNITTING = 1,
    };

    // Set in the scene.
    GameObject* MainCamera = nullptr;
    GameObject* KnittingCamera = nullptr;

    // From the start-up sequence: the main view.
    void Initialize();
    // Any value but MAIN and KNITTING changes nothing.
    void SetCameraView(eCameraView viewType);
    // The view whose camera is active (MAIN before any is chosen).
    eCameraView CurrentView() const;

};
} // namespace CameraSystem
