#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Environment.h"
#include "engine/core/MeshRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteArt.h"
#include "engine/ui/Widget.h"

class Camera;
class Canvas;
class MeshInstances;
class ParticleSystem;
class Image;
class Scene;
class Text;
class TextAtlas;

// Draws a scene with OpenGL 3.3 core (shaders that also compile as GLSL ES 3.00): over the
// sky of the main camera's environment (Camera::Place), every active mesh renderer with its
// materials under the environment's key light, ambient light and soft rim (worked out per
// pixel, or per vertex for the meshes the library marks so),
// the particle bursts as camera-facing quads, then every canvas with its images (sprites,
// tints, fills) and texts, and on top whatever overlay the driver adds. The canvas's logical
// size is fitted into the framebuffer (letterboxed), and the 3D view shares that frame.
// What the meshes and sprites look like it is handed at start, by name; its own art is only
// the particles' soft dot and the rope segment between two points. Needs a current GL
// context for its whole life.
class GlRenderer
{
public:
    GlRenderer(MeshLibrary meshes, SpriteArt spriteArt);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Compiles the shaders and loads the font. False, with `problem` set, when it cannot.
    bool Initialize(std::string& problem);

    // Draws one frame of `scene` into the current framebuffer of `framebufferSize` pixels.
    void Render(Scene& scene, glm::ivec2 framebufferSize);
    // Starts a frame with no scene in it, only the default sky (Environment::Look{}), for
    // overlay drawing alone.
    void BeginFrame(glm::ivec2 framebufferSize);
    // Overlay drawing in canvas pixels, after Render or BeginFrame in the same frame.
    void DrawRect(glm::vec2 centre, glm::vec2 size, Color color);
    void DrawText(const std::string& text, glm::vec2 centre, float fontSize, Color color);
    void FlushOverlay();
    // How wide DrawText draws `text` at `fontSize`, in canvas pixels.
    float TextWidth(const std::string& text, float fontSize) const;

    // Where a text label is drawn, in canvas pixels: its line height once fitted to its
    // rectangle (Text::FittedFontSize), the rectangle its line covers and, for a world label,
    // the plate around the line (drawn when its Plate colour is not transparent; a canvas
    // text's plate is its line).
    struct TextLayout
    {
        float FontSize = 0.0f;
        Widget::Rect Line;
        Widget::Rect Plate;
    };
    TextLayout LayoutCanvasText(const Text& text) const;
    // A world label is drawn at the projection of its place, sized by its depth (its
    // rectangle too); nothing when it lies behind `camera`.
    std::optional<TextLayout> LayoutWorldText(const Text& text, const Camera& camera) const;

    // The logical canvas point under a framebuffer pixel (origin top left).
    glm::vec2 FramebufferToCanvas(glm::vec2 pixel, glm::ivec2 framebufferSize) const;
    // The current framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels(glm::ivec2 size) const;

    // Compiles a shader pair under the GLSL ES 3.00 header instead (for checks).
    static bool CompilesAsGlslEs(std::string& problem);


    // Draw calls of the last frame (with its overlay).
    int DrawCalls() const { return drawCalls; }
    // Vertices of the 3D world the last frame handed to the GPU: each mesh's own vertices
    // once for every copy of it drawn, and the ropes drawn between two points.
    long WorldVertices() const { return worldVertices; }

private:
    struct Vertex3D
    {
        glm::vec3 Position;
        glm::vec3 Normal;
        glm::vec4 Color;
    };
    struct Vertex2D
    {
        glm::vec2 Position;
        glm::vec2 Uv;
        glm::vec4 Color;
        // 1 for a glyph, whose texels are a distance field (TextAtlas), 0 for a picture.
        float Distance = 0.0f;
    };

    // One renderer's share of an instanced draw: where its mesh goes, its strand colours, four
    // to a word, eight bits a channel (slot i in word i / 4, byte i % 4), and how many
    // strands it has (a banded surface splits into that many stripes).
    struct Instance
    {
        glm::mat4 Model;
        glm::uvec4 Colors[3];
        std::uint32_t Strands = 1;
    };
    // A mesh of the library in GPU buffers, made the first time a renderer names it, and the
    // instances of it gathered for this frame.
    struct InstancedMesh
    {
        unsigned Vao = 0;
        unsigned Vertices = 0;
        unsigned Indices = 0;
        unsigned Instances = 0;
        int VertexCount = 0;
        int IndexCount = 0;
        glm::vec4 FixedColor{1.0f};
        // The program it is drawn with: the instanced one, or the vertex-lit one for a mesh the
        // library lights per vertex.
        unsigned Program = 0;
        // Where that program takes the mesh's own colour.
        int FixedColorUniform = -1;
        // A sphere around the mesh in its own space, for culling.
        glm::vec3 BoundsCentre{0.0f};
        float BoundsRadius = 0.0f;
        // This frame's instances: seen from both sides, and closed (back faces not drawn).
        std::vector<Instance> Frame;
        std::vector<Instance> ClosedFrame;
        // The distance from the eye to the nearest of this frame's instances (their bounds'
        // centres): the meshes are drawn nearest first, so that what lies behind them fails
        // the depth test before it is shaded.
        float Nearest = 0.0f;
    };

    // A rectangle of the canvas texture, in texture coordinates.
    struct Region
    {
        glm::vec2 Min{0.0f};
        glm::vec2 Max{1.0f};
    };

    // How much wider than its line a world label's plate is, in line heights (half of it on
    // either side); the plate is 1.15 line heights tall.
    static constexpr float PlateMargin = 0.3f;

    // What a frame draws, found in one walk over the scene.
    struct Contents
    {
        const Camera* MainCamera = nullptr;
        std::vector<const MeshRenderer*> Meshes;
        std::vector<const MeshInstances*> Copies;
        std::vector<const ParticleSystem*> Bursts;
        std::vector<const Text*> WorldTexts;
        std::vector<const Canvas*> Canvases;
    };
    // The world texts of a frame with their screen points, farthest first.
    std::vector<std::pair<glm::vec3, const Text*>> worldTextOrder;

    void Gather(Scene& scene);
    // Clears the frame to the letterbox and, inside the canvas's frame, to the sky of `look`
    // (what Render and BeginFrame begin with).
    void StartFrame(glm::ivec2 framebufferSize);
    // Hands the lights of `look` to `program`, which is in use.
    void SetLights(unsigned program) const;
    InstancedMesh& Instanced(const std::string& name, int strands);
    // Adds one instance of `name` at `model`, unless it lies wholly outside the view.
    void AddInstance(const std::string& name, int strands, const glm::mat4& model,
                     const std::array<Color, MeshRenderer::MaxStrands>& colors, bool closed);
    // One instanced draw of `instances` of `mesh`, whose VAO is bound.
    void DrawInstances(const InstancedMesh& mesh, const std::vector<Instance>& instances);
    void DrawInstanced();
    // Whether a sphere in world space lies wholly outside the view of viewProjection.
    bool IsOutOfView(glm::vec3 centre, float radius) const;
    void DrawWorld(const Camera& camera, float aspect);
    void DrawParticles(const Camera& camera, double now);
    void DrawWorldTexts(const Camera& camera);
    void DrawCanvas(const Canvas& canvas);
    void DrawImage(const Image& image);
    // The line of `text` at `fontSize` fitted into `box`, placed in it by its alignment
    // when `aligned`, else centred.
    TextLayout Fit(const Text& text, const Widget::Rect& box, float fontSize, bool aligned) const;
    void DrawTextLabel(const Text& text, const TextLayout& layout);
    // One line of text from its top left, at `scale` times the atlas's size.
    void QueueText(const std::string& value, glm::vec2 topLeft, float scale, Color color);
    // Texture coordinates uvMin..uvMax (0 to 1) within `region` of the canvas texture; a
    // glyph's texels are read as its distance field.
    void QueueQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color, const Region& region,
                   bool glyph = false);
    // Draws the queued canvas quads over everything drawn before them.
    void Flush2D();
    // Draws the queued canvas quads at `depth` (clip space: -1 near, 1 far) with the depth
    // test as it stands.
    void DrawBatch2D(float depth);
    // The environment's fading sky, behind the world (nothing when its sky is one colour,
    // which the frame was cleared to).
    void DrawSky();
    // The sprite's place in the canvas texture, drawn there the first time it is asked for; a
    // sprite the art has no picture for is the white square.
    const Region& SpriteRegion(const std::string& name);
    // Copies a square of pixels (RGBA, top row first) into the free part of the canvas
    // texture, its edge pixels repeated around it so that filtering at its border stays
    // within it. An empty region (and one error line) when the texture is full.
    Region Place(const std::vector<std::uint8_t>& pixels, int size);
    void SetCanvasViewport(glm::ivec2 framebufferSize);

    std::unique_ptr<TextAtlas> font;
    MeshLibrary meshes;
    SpriteArt spriteArt;
    unsigned meshProgram = 0;
    unsigned instancedProgram = 0;
    unsigned vertexLitProgram = 0;
    unsigned canvasProgram = 0;
    unsigned meshVao = 0;
    unsigned meshVbo = 0;
    unsigned canvasVao = 0;
    unsigned canvasVbo = 0;
    // The whole canvas draws from one texture, the font's, so it takes as few draws as its
    // order allows: the glyphs at the top, below them a white square for untextured quads, the
    // particles' dot, and the sprites, made on first use.
    std::map<std::string, Region, std::less<>> sprites;
    Region white;
    Region particleDot;
    glm::ivec2 freeCorner{0};
    int freeRowHeight = 0;
    bool atlasFullReported = false;
    // By mesh name, then by strand count.
    std::map<std::string, std::map<int, InstancedMesh>, std::less<>> instanced;
    // The instanced meshes with instances this frame, in the order first met.
    std::vector<InstancedMesh*> instancedThisFrame;
    Contents contents;
    // This frame's sky and lights.
    Environment::Look look;
    std::vector<Vertex3D> worldBatch;
    std::vector<Vertex2D> canvasBatch;
    glm::ivec4 viewport{0};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    // The planes of the view (a, b, c, d with a point p inside when a p + d >= 0), from
    // viewProjection.
    std::array<glm::vec4, 6> viewPlanes{};
    int drawCalls = 0;
    long worldVertices = 0;
    glm::vec2 canvasScale{1.0f};
    glm::ivec2 framebuffer{0};
};
