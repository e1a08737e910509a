#pragma once

class GameObject;
class Transform;
class UiBuilder;
struct PressTargets;

// Builds the knitting mode's panel on the main canvas: home and undo at the top, the piece's
// price and its sell button, and two rows of colour buttons (one per rope level the table
// draws, the special rope's last), bound to the knitting menu. Colour button N is pressed by
// scripts as "color:N".
class KnittingScreen
{
public:
    // `colours` buttons: the materials table's entries and two more.
    static GameObject& Build(Transform& canvas, const UiBuilder& ui, int colours, PressTargets& targets);
};
