#pragma once

class SdlWindow;
struct ImGuiContext;

// Dear ImGui in the game's window, over whatever the renderer drew: its SDL2 and OpenGL 3
// backends, the window's events and one frame of widgets at a time. While the layer is off
// it sees no event and begins no frame, so it costs nothing. While it is on it sees every
// event and takes from the game the pointer's while the pointer is over one of its windows,
// and the keys while one of its fields is being typed in.
class ImGuiLayer
{
public:
    explicit ImGuiLayer(SdlWindow& window);
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    bool IsOn() const { return on; }
    void SetOn(bool isOn) { on = isOn; }

    // Between the two, the caller makes its ImGui widgets; End draws them into the current
    // framebuffer.
    void BeginFrame();
    void EndFrame();

private:
    SdlWindow& window;
    ImGuiContext* context = nullptr;
    bool on = false;
};
