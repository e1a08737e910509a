/*
 * Creates widget objects under a parent and fills in their components. Panel and Label start from
 * Node, and PressButton is a Panel passed on to MakePressable, so a change in Node reaches them
 * all. Only the two button makers need a builder object, because they use its click sound.
 */
#include "scene/UiBuilder.h"

#include "effects/InGameAudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

GameObject& UiBuilder::Node(Transform& parent, const std::string& name, glm::vec2 position)
{
    GameObject& node = parent.GetGameObject().GetScene().CreateGameObject(name, &parent);
    node.GetTransform().SetLocalPosition({position, 0.0f});
    return node;
}

Image& UiBuilder::Panel(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size, Color tint,
                        std::shared_ptr<const Sprite> sprite)
{
    auto& image = Node(parent, name, position).AddComponent<Image>();
    image.Size = size;
    image.Tint = tint;
    image.SourceSprite = std::move(sprite);
    return image;
}

Text& UiBuilder::Label(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                       const std::string& value, float fontSize, Color color)
{
    auto& text = Node(parent, name, position).AddComponent<Text>();
    text.Size = size;
    text.Value = value;
    text.FontSize = fontSize;
    text.TextColor = color;
    return text;
}

Button& UiBuilder::PressButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                               Color tint, std::function<void()> handler, std::shared_ptr<const Sprite> sprite) const
{
    Image& image = Panel(parent, name, position, size, tint, std::move(sprite));
    return MakePressable(image.GetGameObject(), std::move(handler));
}

Button& UiBuilder::MakePressable(GameObject& object, std::function<void()> handler) const
{
    auto& button = object.AddComponent<Button>();
    // The listener holds its own share of the sound and its own handler, not `this`, so the button
    // still works after the builder is gone.
    button.onClick.AddListener([sound = click, handler = std::move(handler)] {
        // The audio manager is looked up at each press, so it may be created after the button;
        // without one the press is silent but still handled.
        if (sound != nullptr && InGameAudioManager::Instance != nullptr)
            InGameAudioManager::Instance->PlayAudio(sound);
        // Calling an empty std::function would throw, so a button without a handler only clicks.
        if (handler)
            handler();
    });
    return button;
}
