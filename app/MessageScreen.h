#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

class GlRenderer;

// A message drawn in the window in place of the game (a game that cannot start): a title and
// the text, wrapped to the canvas, on a panel over the whole canvas, and how to close it.
class MessageScreen
{
public:
    static constexpr float TextSize = 22.0f;
    // The panel's inner width, in canvas pixels: no text runs wider.
    static constexpr float TextWidth = 440.0f;

    // Draws the message as the whole frame of `framebufferSize` pixels.
    static void Draw(GlRenderer& renderer, glm::ivec2 framebufferSize, const std::string& title,
                     const std::string& text);
    // The lines `text` is drawn in at TextSize: whole words while they fit in TextWidth, and a
    // word longer than that (a path, say) cut where it reaches the edge.
    static std::vector<std::string> Lines(const GlRenderer& renderer, const std::string& text);
};
