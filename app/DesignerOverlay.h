#pragma once

#include <string>

#include <imgui.h>

#include "app/TuningEdits.h"

class Game;

// The designers' window over the game (F1 in the window): what the game is doing now (its
// state dump as a tree, and the routines waiting by kind of wait), every remote value the
// game has read with its value now and where it came from, editable and applied as a fetch
// would be; the analytics records as they are sent; and the test-ad network's switches.
// Only the window driver shows it, between its ImGui layer's frame begin and end.
class DesignerOverlay
{
public:
    // Where "save as remote file" writes, in the data directory.
    static constexpr const char* SavedFileName = "remote_overlay.json";

    // This frame's widgets. Applying the edited tuning reloads the scene, as the last step.
    void Draw(Game& game);

private:
    void DrawState(Game& game);
    // Returns true when the edits were applied and the scene must reload.
    bool DrawTuning();
    void DrawEvents();
    void DrawTestAds();

    TuningEdits edits;
    ImGuiTextFilter eventFilter;
    std::string message;
};
