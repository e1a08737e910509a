/*
 * Wraps a message by measuring it with the renderer, then draws it as one complete frame on a
 * panel whose height follows from the number of wrapped lines. Nothing is kept between calls, so
 * each Draw wraps the text afresh.
 */
#include "app/MessageScreen.h"

#include <sstream>

#include "engine/render/GlRenderer.h"
#include "engine/ui/Canvas.h"

namespace
{
constexpr float LineHeight = 30.0f;
} // namespace

std::vector<std::string> MessageScreen::Lines(const GlRenderer& renderer, const std::string& text)
{
    // Starting with one empty line keeps back() valid; empty text gives that one line. Line breaks
    // in the text count as plain spaces.
    std::vector<std::string> lines(1);
    const auto fits = [&](const std::string& line) { return renderer.TextWidth(line, TextSize) <= TextWidth; };
    std::istringstream words(text);
    for (std::string word; words >> word;)
    {
        const std::string joined = lines.back().empty() ? word : lines.back() + " " + word;
        if (fits(joined))
        {
            lines.back() = joined;
            continue;
        }
        if (!lines.back().empty())
            lines.emplace_back();
        for (const char c : word)
        {
            // The first test puts at least one character on each line, even one wider than
            // TextWidth.
            if (!lines.back().empty() && !fits(lines.back() + c))
                lines.emplace_back();
            lines.back() += c;
        }
    }
    return lines;
}

void MessageScreen::Draw(GlRenderer& renderer, glm::ivec2 framebufferSize, const std::string& title,
                         const std::string& text)
{
    const glm::vec2 canvas = Canvas::ReferenceSize;
    renderer.BeginFrame(framebufferSize);
    renderer.DrawRect(canvas * 0.5f, canvas, Color(0.05f, 0.05f, 0.07f, 1.0f));
    const std::vector<std::string> lines = Lines(renderer, text);
    const float panelHeight = 200.0f + LineHeight * static_cast<float>(lines.size());
    renderer.DrawRect(canvas * 0.5f, {TextWidth + 40.0f, panelHeight}, Color(0.42f, 0.14f, 0.14f, 1.0f));
    float y = canvas.y * 0.5f - panelHeight * 0.5f + 50.0f;
    renderer.DrawText(title, {canvas.x * 0.5f, y}, 30.0f, Color(1.0f));
    y += 70.0f;
    for (const std::string& line : lines)
    {
        renderer.DrawText(line, {canvas.x * 0.5f, y}, TextSize, Color(0.95f, 0.95f, 0.95f, 1.0f));
        y += LineHeight;
    }
    renderer.DrawText("Tap or press Escape to close", {canvas.x * 0.5f, y + 40.0f}, TextSize,
                      Color(1.0f, 0.85f, 0.5f, 1.0f));
    renderer.FlushOverlay();
}
