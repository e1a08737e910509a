#pragma once

#include <string>

class Button;
class FrameDriver;

// Presses the game's widgets by name as a player would: the pointer goes down and up at the
// widget's centre through the canvas's hit test, a frame apart. Names are those of
// PressTargets, and for the newest open popup OnClick_Claim, OnClick_Close, OnClick_Rate and
// OnClick_Collect.
class WidgetPresser
{
public:
    // Presses run their frames on `driver`.
    explicit WidgetPresser(FrameDriver& driver) : driver(driver) {}

    // Whether `name` is one a press can be aimed at: a widget of the screen's, or a button of
    // the popups (whether a popup is open or not).
    bool Knows(const std::string& name) const;
    // The widget a press of `name` would be aimed at, or nullptr when there is none.
    Button* Find(const std::string& name) const;
    // Whether a player could press it now: shown, interactable, and not covered.
    bool IsPressable(const Button& button) const;
    // Down, then up in the next frame. False (nothing sent) when the widget cannot be pressed.
    bool Press(const std::string& name);
    // Down, `seconds` more of game time, up. False when the widget cannot be pressed.
    bool Hold(const std::string& name, double seconds);

private:
    FrameDriver& driver;
};
