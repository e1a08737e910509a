/*
 * Runs Dear ImGui over the game's window. The constructor makes a context, starts the SDL2 and
 * OpenGL 3 backends on it and hooks the window's raw events; the hook feeds them to ImGui and
 * returns whether ImGui claims them. EndFrame relies on the context that BeginFrame made current.
 */
#include "engine/render/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/platform/SdlWindow.h"

namespace
{
bool IsPointerEvent(Uint32 type)
{
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL ||
           type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

bool IsKeyEvent(Uint32 type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}
} // namespace

ImGuiLayer::ImGuiLayer(SdlWindow& window) : window(window)
{
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the layer is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    window.SetRawEventHook([this](const SDL_Event& event) {
        if (!on)
            return false;
        ImGui::SetCurrentContext(context);
        ImGui_ImplSDL2_ProcessEvent(&event);
        const ImGuiIO& state = ImGui::GetIO();
        // F1 toggles the layer itself, so the game must always see it.
        if (IsKeyEvent(event.type))
            return state.WantCaptureKeyboard && !(event.type != SDL_TEXTINPUT && event.key.keysym.sym == SDLK_F1);
        return IsPointerEvent(event.type) && state.WantCaptureMouse;
    });
}

ImGuiLayer::~ImGuiLayer()
{
    // The hook captures this, so it is removed first; the backends then shut down while their
    // context is still current and alive.
    window.SetRawEventHook(nullptr);
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
}

void ImGuiLayer::BeginFrame()
{
    ImGui::SetCurrentContext(context);
    // The backends go first: the SDL2 one sets the display size and elapsed time that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame()
{
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
