#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

class AudioClip;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;

// Small helpers that lay out widgets in canvas pixels (origin top left, y down; positions
// are the widgets' centres, relative to the parent's centre).
class UiBuilder
{
public:
    // Presses of every button it makes play this click, when set.
    explicit UiBuilder(std::shared_ptr<const AudioClip> click) : click(std::move(click)) {}

    static GameObject& Node(Transform& parent, const std::string& name, glm::vec2 position);
    static Image& Panel(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size, Color tint,
                        std::shared_ptr<const Sprite> sprite = nullptr);
    static Text& Label(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                       const std::string& value, float fontSize, Color color = Color(1.0f));
    // A panel that presses like a button: `handler` runs on a click, after the click sound.
    Button& PressButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size, Color tint,
                        std::function<void()> handler, std::shared_ptr<const Sprite> sprite = nullptr) const;
    // Makes an existing widget object pressable.
    Button& MakePressable(GameObject& object, std::function<void()> handler) const;

private:
    std::shared_ptr<const AudioClip> click;
};
