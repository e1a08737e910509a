#include "ui/MainSceneMenuTransition.h"

namespace UI
{
void MainSceneMenuTransition::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
} // namespace UI
