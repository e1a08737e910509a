/*
 * Draws a scene in layers: the lit meshes with depth testing, the sky behind them, then particles,
 * world labels and canvases. Render gathers the scene's components into per-frame lists and
 * chooses the look before the frame is cleared. DrawWorld then fixes the camera matrix, view
 * planes and eye, which the culling, sorting and lighting after it read. Meshes are queued as
 * instances of buffers made once, while the 2D parts are queued as quads in one batch, where queue
 * order is drawing order. Glyphs, sprites, plain rectangles and particles share the font's
 * texture, so that batch goes out in one draw call. A successful Initialize and a current GL
 * context must come before drawing.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Environment.h"
#include "engine/core/GameObject.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/MeshInstances.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/TextAtlasCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace
{
// GLSL wants the version line before anything else, so Compile puts a header ahead of the shared
// pieces.
const char* const DesktopHeader = "#version 330 core\n";
// The ES fragment stage has no default precision for floats, so one is given here. The packed
// colour words are marked highp where they are declared, since they need all 32 bits.
const char* const EsHeader = "#version 300 es\nprecision mediump float;\n";
// What the context of this build speaks: WebGL 2 in the browser.
#ifdef __EMSCRIPTEN__
const char* const ContextHeader = EsHeader;
#else
const char* const ContextHeader = DesktopHeader;
#endif

// The positions are already in world space: DrawWorld applies the model matrix on the CPU while it
// fills the batch. The three locations must agree with the Attribute calls on meshVao in
// Initialize.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main()
{
    vNormal = aNormal;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Strand colours, four to a word, eight bits a channel (slot i in word i / 4, byte i % 4).
const char* const StrandColors = R"(
vec4 Unpack(highp uint word)
{
    return vec4(float(word & 255u), float((word >> 8) & 255u), float((word >> 16) & 255u), float(word >> 24)) / 255.0;
}
vec4 StrandColor(highp uvec4 words0, highp uvec4 words1, highp uvec4 words2, int slot)
{
    highp uvec4 words = slot < 4 ? words0 : (slot < 8 ? words1 : words2);
    int lane = slot - (slot / 4) * 4;
    return Unpack(lane == 0 ? words.x : (lane == 1 ? words.y : (lane == 2 ? words.z : words.w)));
}
)";

// A key light, ambient light and a soft rim, lit from both sides: thin bands and discs are
// seen from either. The lights are the environment's (SetLights).
const char* const Lighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uKeyLight;
uniform vec3 uAmbientLight;
uniform vec3 uRimLight;
vec4 Lit(vec4 color, vec3 normal, vec3 world)
{
    vec3 n = normalize(normal);
    vec3 toLight = normalize(uToLight);
    vec3 toEye = normalize(uCameraPosition - world);
    float key = abs(dot(n, toLight));
    vec3 rim = uRimLight * pow(1.0 - abs(dot(n, toEye)), 3.0);
    vec3 lit = color.rgb * (uAmbientLight + uKeyLight * key) + rim;
    return vec4(min(lit, vec3(1.0)), color.a);
}
)";

// The game's meshes, each drawn once per frame for all its renderers: the mesh lives in
// buffers made once, and each renderer is an instance with its model matrix, up to twelve
// strand colours and its strand count. Slot -1 takes the mesh's own colour; a banded vertex
// (band >= 0) leaves the colour to the fragment, which picks its stripe.
const char* const InstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aSlot;
layout(location = 3) in float aBand;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in highp uvec4 aColors0;
layout(location = 9) in highp uvec4 aColors1;
layout(location = 10) in highp uvec4 aColors2;
layout(location = 11) in highp uint aStrands;
uniform mat4 uViewProjection;
uniform vec4 uFixedColor;
mat4 InstanceModel()
{
    return mat4(aModel0, aModel1, aModel2, aModel3);
}
// The vertex's colour: the mesh's own for slot -1, otherwise its strand's.
vec4 InstanceColor()
{
    int slot = int(floor(aSlot + 0.5));
    return slot < 0 ? uFixedColor : StrandColor(aColors0, aColors1, aColors2, slot);
}
)";

// The strand words go on as flat because integers cannot be interpolated; a triangle belongs to
// one instance, so its three vertices carry the same words anyway. The normal leaves here at
// whatever length the model matrix gives it, and Lit normalizes it.
const char* const InstancedVertex = R"(
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
out float vBand;
flat out highp uvec4 vColors0;
flat out highp uvec4 vColors1;
flat out highp uvec4 vColors2;
flat out highp uint vStrands;
void main()
{
    mat4 model = InstanceModel();
    vColor = InstanceColor();
    vBand = aBand;
    vColors0 = aColors0;
    vColors1 = aColors1;
    vColors2 = aColors2;
    vStrands = aStrands;
    vNormal = mat3(model) * aNormal;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// A banded fragment picks its stripe from the interpolated band: 0.4 with 3 strands gives
// floor(1.2), slot 1, and a band of exactly 1.0 gives 3, which the mod wraps back to slot 0. The
// max keeps a strand count of 0 from making that mod divide by zero.
const char* const InstancedFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in float vBand;
flat in highp uvec4 vColors0;
flat in highp uvec4 vColors1;
flat in highp uvec4 vColors2;
flat in highp uint vStrands;
out vec4 fragColor;
void main()
{
    vec4 color = vColor;
    if (vBand >= 0.0)
    {
        float strands = float(max(int(vStrands), 1));
        color = StrandColor(vColors0, vColors1, vColors2, int(mod(floor(vBand * strands), strands)));
    }
    fragColor = Lit(color, vNormal, vWorld);
}
)";

// The meshes lit at their vertices (MeshLibrary::Shading::PerVertex): the same instances and
// the same light as the instanced program's, worked out once per vertex, and a fragment stage
// that only writes the blended colour. No strand words or bands go on to the fragment.
const char* const VertexLitVertex = R"(
out vec4 vColor;
void main()
{
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPosition, 1.0);
    vColor = Lit(InstanceColor(), mat3(model) * aNormal, world.xyz);
    gl_Position = uViewProjection * world;
}
)";

const char* const VertexLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vColor;
}
)";

// Lighting per fragment, for the vertices that DrawWorld builds anew each frame. The interpolated
// normal is shorter than 1 between differing vertex normals, which the normalize in Lit makes
// good.
const char* const MeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main()
{
    fragColor = Lit(vColor, vNormal, vWorld);
}
)";

// Canvas units start at the top left with y down, while clip space has y up, hence the flipped
// second term. On a canvas 1000 wide, x = 250 becomes -0.5; y = 0 becomes 1, the top edge. With w
// = 1, uDepth is the final depth: 1 puts a quad on the far plane.
const char* const CanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDistance;
uniform vec2 uCanvasSize;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vDistance = aDistance;
    gl_Position = vec4(aPosition.x / uCanvasSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvasSize.y * 2.0, uDepth, 1.0);
}
)";

// vDistance is 0 or 1 for a whole quad, so the mix selects one of the two readings. For a glyph
// whose alpha changes by 0.1 per pixel, 0.5 gives coverage 0.5 and 0.55 already gives 1. The floor
// of 1e-4 avoids dividing by zero where the alpha is flat.
const char* const CanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
out vec4 fragColor;
// A picture's texels are its colours; a glyph's alpha is a distance field (0.5 on the
// outline), whose change across one output pixel makes the coverage of a one-pixel edge
// at any size the glyph is drawn at.
void main()
{
    vec4 texel = texture(uTexture, vUv);
    float perPixel = max(length(vec2(dFdx(texel.a), dFdy(texel.a))), 1e-4);
    float coverage = clamp((texel.a - 0.5) / perPixel + 0.5, 0.0, 1.0);
    fragColor = mix(texel * vColor, vec4(vColor.rgb, vColor.a * coverage), vDistance);
}
)";

// Red goes in the lowest byte and alpha in the highest, the order in which the shaders' Unpack
// takes them apart. The colour (1, 0.5, 0, 1) becomes 0xFF0080FF, as 127.5 rounds up to 128.
unsigned Pack(const Color& color)
{
    // Without the clamp a channel above 1 would spill into its neighbour's bits. The value is made
    // unsigned before the shift because 255 << 24 does not fit a signed int.
    const auto channel = [](float value, int shift) {
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)) << shift;
    };
    return channel(color.r, 0) | channel(color.g, 8) | channel(color.b, 16) | channel(color.a, 24);
}
// The colour of the bars beside the canvas when the framebuffer has another shape.
const Color Letterbox(0.05f, 0.05f, 0.07f, 1.0f);

// A shader's text: the version header, the shared pieces it uses, then its own body.
struct ShaderSource
{
    // The pieces are compiled in this order as one text, so one that calls a function must come
    // after the piece defining it. The pointers are kept, not copied: they have to outlive the
    // source, as string literals do.
    std::vector<const char*> Pieces;
};

// Returns a shader for the caller to delete, or 0 with `problem` set and nothing left behind. The
// header goes in as the first string, before the source's own pieces.
unsigned Compile(GLenum type, const char* header, const ShaderSource& source, std::string& problem)
{
    const GLuint shader = glCreateShader(type);
    std::vector<const char*> sources{header};
    sources.insert(sources.end(), source.Pieces.begin(), source.Pieces.end());
    // No lengths are passed, so GL reads each string up to its terminating zero.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        // A longer log is cut to 1023 characters and still ends in a zero, since GL counts the
        // terminator in the size it is given.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        problem = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds a program from two sources, or returns 0 with `problem` set. The caller owns the program;
// the shaders do not outlive this call on their own.
unsigned Link(const char* header, const ShaderSource& vertex, const ShaderSource& fragment, std::string& problem)
{
    const unsigned vs = Compile(GL_VERTEX_SHADER, header, vertex, problem);
    // The fragment shader is tried only once the vertex shader has compiled, so `problem` keeps
    // the first error and fs == 0 stands for a failure of either.
    const unsigned fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, header, fragment, problem) : 0;
    if (fs == 0)
    {
        // When the vertex shader was the one that failed, vs is 0, which GL ignores.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL frees it together with the program, so nobody
    // has to keep track of the two.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        problem = std::string("shaders do not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A particle: full in the middle, fading smoothly to nothing at the rim.
std::pair<float, float> SoftDot(float x, float y)
{
    // The distance is capped at 1 because the square's corners lie at about 1.41, where 1 - r * r
    // would be negative and its square would brighten again. Halfway out, r = 0.5, the fade is
    // 0.75 squared, about 0.56.
    const float r = std::min(std::sqrt(x * x + y * y), 1.0f);
    const float fade = 1.0f - r * r;
    return std::pair{fade * fade, 1.0f};
}

// A repeatable pseudo-random number in [0, 1) for particle i of a system.
float Hash(std::size_t seed, int i)
{
    // The same seed and i give the same number in each frame, which lets DrawParticles keep no
    // state per particle. The remainder keeps the sine's argument small enough for a float to tell
    // neighbouring values of i apart. Subtracting the floor brings negatives into range too: -0.3
    // becomes 0.7.
    const float x = std::sin(static_cast<float>(seed % 9973) * 12.9898f + static_cast<float>(i) * 78.233f) * 43758.5453f;
    return x - std::floor(x);
}

// Describes one float input of the bound vertex array, read from the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call. The pointer argument is a
// byte offset into that buffer.
void Attribute(GLuint index, GLint size, std::size_t stride, std::size_t offset)
{
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}
} // namespace

// The body makes no GL call; programs, buffers and the font wait for Initialize.
GlRenderer::GlRenderer(MeshLibrary meshes, SpriteArt spriteArt)
    : meshes(std::move(meshes)), spriteArt(std::move(spriteArt))
{
}

// Needs the GL context still current, as the names below are deleted in it. Programs that
// Initialize left at 0 after a failed link need no test: GL ignores the name 0.
GlRenderer::~GlRenderer()
{
    font.reset();
    for (auto& [name, byStrands] : instanced)
    {
        for (auto& [strands, mesh] : byStrands)
        {
            glDeleteBuffers(1, &mesh.Vertices);
            glDeleteBuffers(1, &mesh.Indices);
            glDeleteBuffers(1, &mesh.Instances);
            glDeleteVertexArrays(1, &mesh.Vao);
        }
    }
    glDeleteProgram(instancedProgram);
    glDeleteProgram(vertexLitProgram);
    glDeleteBuffers(1, &meshVbo);
    glDeleteBuffers(1, &canvasVbo);
    glDeleteVertexArrays(1, &meshVao);
    glDeleteVertexArrays(1, &canvasVao);
    glDeleteProgram(meshProgram);
    glDeleteProgram(canvasProgram);
}

namespace
{
// The renderer's four programs: the per-frame batch, the instanced meshes lit per pixel and
// per vertex, the canvas.
struct ProgramSources
{
    ShaderSource Vertex;
    ShaderSource Fragment;
};
// Lighting comes first because the fragment body calls Lit.
const ProgramSources MeshProgram{{{MeshVertex}}, {{Lighting, MeshFragment}}};
// StrandColors is in both stages: the vertex stage looks up a vertex's single colour, the fragment
// stage a band's stripe. It precedes InstanceInputs, whose InstanceColor calls StrandColor.
const ProgramSources InstancedProgram{{{StrandColors, InstanceInputs, InstancedVertex}},
                                      {{StrandColors, Lighting, InstancedFragment}}};
// Here the lighting belongs to the vertex stage, so SetLights finds its uniforms under the same
// names as in the other mesh programs.
const ProgramSources VertexLitProgram{{{StrandColors, InstanceInputs, Lighting, VertexLitVertex}},
                                      {{VertexLitFragment}}};
const ProgramSources CanvasProgram{{{CanvasVertex}}, {{CanvasFragment}}};
} // namespace

// Compiles and links the programs under the ES header, whatever header this build draws with, and
// throws each away at once, so the ones in use are untouched. The context has to accept GLSL ES
// 3.00. It stops at the first failure, which `problem` then describes.
bool GlRenderer::CompilesAsGlslEs(std::string& problem)
{
    for (const ProgramSources* sources : {&MeshProgram, &InstancedProgram, &VertexLitProgram, &CanvasProgram})
    {
        const unsigned program = Link(EsHeader, sources->Vertex, sources->Fragment, problem);
        if (program == 0)
            return false;
        glDeleteProgram(program);
    }
    return true;
}

// To be called once, with the context current, before any drawing. False means that `problem` is
// set and the renderer cannot draw.
bool GlRenderer::Initialize(std::string& problem)
{
    // Each link is tried only if the one before it succeeded, so the first error is not
    // overwritten and a non-zero canvasProgram at the end proves all four.
    meshProgram = Link(ContextHeader, MeshProgram.Vertex, MeshProgram.Fragment, problem);
    instancedProgram = meshProgram != 0
                           ? Link(ContextHeader, InstancedProgram.Vertex, InstancedProgram.Fragment, problem)
                           : 0;
    vertexLitProgram = instancedProgram != 0
                           ? Link(ContextHeader, VertexLitProgram.Vertex, VertexLitProgram.Fragment, problem)
                           : 0;
    canvasProgram = vertexLitProgram != 0
                        ? Link(ContextHeader, CanvasProgram.Vertex, CanvasProgram.Fragment, problem)
                        : 0;
    if (canvasProgram == 0)
        return false;

    glGenVertexArrays(1, &meshVao);
    glGenBuffers(1, &meshVbo);
    // The vertex array remembers the layout and which buffer feeds it. The later uploads refill
    // the same buffer, so the layout is described only this once.
    glBindVertexArray(meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    Attribute(0, 3, sizeof(Vertex3D), offsetof(Vertex3D, Position));
    Attribute(1, 3, sizeof(Vertex3D), offsetof(Vertex3D, Normal));
    Attribute(2, 4, sizeof(Vertex3D), offsetof(Vertex3D, Color));

    glGenVertexArrays(1, &canvasVao);
    glGenBuffers(1, &canvasVbo);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    Attribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, Position));
    Attribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, Uv));
    Attribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, Color));
    Attribute(3, 1, sizeof(Vertex2D), offsetof(Vertex2D, Distance));
    glBindVertexArray(0);

    // The font's texture also takes the sprites: Place writes into it, so it must be loaded before
    // the two placements below.
    font = std::make_unique<TextAtlas>();
    if (!font->Load("DejaVu Sans:bold", TextAtlasCache::DefaultDirectory(), problem))
        return false;
    // A gap under the glyphs: filtering at a glyph's lower edge reaches a pixel below it.
    freeCorner = {0, font->UsedHeight() + 2};
    // A plain white patch, so that untextured rectangles can go through the same texture and
    // program, their colour multiplied by 1. It is placed first because Place and SpriteRegion
    // fall back on it.
    white = Place(std::vector<std::uint8_t>(4 * 4 * 4, 255), 4);
    particleDot = Place(SpriteArt::DrawShape(SoftDot), SpriteArt::Size);
    return true;
}

// Fits the canvas whole into the framebuffer, centred and undistorted. Were the reference 1000 by
// 2000, a 1500 by 2000 framebuffer would give min(1.5, 1) = 1, hence a viewport 1000 wide starting
// at x = 250.
void GlRenderer::SetCanvasViewport(glm::ivec2 framebufferSize)
{
    framebuffer = framebufferSize;
    const float scale = std::min(static_cast<float>(framebufferSize.x) / Canvas::ReferenceSize.x,
                                 static_cast<float>(framebufferSize.y) / Canvas::ReferenceSize.y);
    // Viewports are whole pixels, so the scaled size is rounded before it is centred.
    const glm::ivec2 size(glm::round(Canvas::ReferenceSize * scale));
    viewport = {(framebufferSize - size) / 2, size};
    canvasScale = glm::vec2(scale);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
}

// The inverse of the fit in SetCanvasViewport, worked out from the size passed in, so it does not
// depend on a frame having been started. Y is not flipped: the pixel must count down from the top,
// as the canvas does. A point on the bars comes out below 0 or beyond the reference size.
glm::vec2 GlRenderer::FramebufferToCanvas(glm::vec2 pixel, glm::ivec2 framebufferSize) const
{
    const float scale = std::min(static_cast<float>(framebufferSize.x) / Canvas::ReferenceSize.x,
                                 static_cast<float>(framebufferSize.y) / Canvas::ReferenceSize.y);
    const glm::vec2 offset = (glm::vec2(framebufferSize) - Canvas::ReferenceSize * scale) * 0.5f;
    return (pixel - offset) / scale;
}

void GlRenderer::Render(Scene& scene, glm::ivec2 framebufferSize)
{
    // Runs ahead of Gather, so that what it changes in the scene is collected for this same frame.
    scene.RunWillRender();
    Gather(scene);
    const Camera* camera = contents.MainCamera;
    const Environment* place = camera != nullptr ? camera->Place.Get() : nullptr;
    // Without a main camera, or with one that names no environment, the default look applies. It
    // must be chosen before StartFrame, which clears to its sky colour.
    look = place != nullptr ? place->Settings : Environment::Look{};
    StartFrame(framebufferSize);
    if (camera != nullptr)
    {
        glEnable(GL_DEPTH_TEST);
        // The aspect is the canvas's, not the framebuffer's, because the viewport has been cut to
        // that shape.
        DrawWorld(*camera, Canvas::ReferenceSize.x / Canvas::ReferenceSize.y);
    }
    // Comes after the world, so the depth buffer already tells which pixels are still empty, and
    // before the 2D parts, because it draws the batch at once at its own depth.
    DrawSky();
    glDisable(GL_DEPTH_TEST);
    if (camera != nullptr)
    {
        // From here on quads are only queued. With depth testing off, later ones cover earlier
        // ones: particles, then world labels, then canvases.
        DrawParticles(*camera, scene.GetEngine().GetClock().GameTime());
        DrawWorldTexts(*camera);
    }
    // Canvases of equal SortOrder keep the order in which they were gathered, so they do not swap
    // places between frames.
    std::stable_sort(contents.Canvases.begin(), contents.Canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    for (const Canvas* canvas : contents.Canvases)
        DrawCanvas(*canvas);
    Flush2D();
}

// Starts a frame that has no scene, cleared to the default look. What DrawRect and DrawText queue
// afterwards appears at FlushOverlay.
void GlRenderer::BeginFrame(glm::ivec2 framebufferSize)
{
    look = Environment::Look{};
    StartFrame(framebufferSize);
}

// Clears twice: the whole framebuffer to the bar colour, then the canvas area to the sky. `look`
// must be set before the call.
void GlRenderer::StartFrame(glm::ivec2 framebufferSize)
{
    drawCalls = 0;
    // A clear ignores the viewport but obeys the scissor, which is still on from the frame before;
    // left on, it would keep this clear off the bars.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glClearColor(Letterbox.r, Letterbox.g, Letterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetCanvasViewport(framebufferSize);
    // Stays on for the rest of the frame, so that the sky's clear and the drawing after it cannot
    // touch the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glClearColor(look.Sky.r, look.Sky.g, look.Sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawSky()
{
    // With no horizon colour, the flat sky that StartFrame cleared to is the finished sky.
    if (!look.Horizon)
        return;
    // One quad over the whole view, its colours blended from the top edge to the bottom, at
    // the far plane after the world: only what the world left empty is filled.
    const glm::vec2 uv = (white.Min + white.Max) * 0.5f;
    const glm::vec2 size = Canvas::ReferenceSize;
    // The corners are in canvas units, with the sky colour on the two upper ones and the horizon
    // on the two lower.
    const Vertex2D topLeft{{0.0f, 0.0f}, uv, look.Sky};
    const Vertex2D topRight{{size.x, 0.0f}, uv, look.Sky};
    const Vertex2D bottomRight{size, uv, *look.Horizon};
    const Vertex2D bottomLeft{{0.0f, size.y}, uv, *look.Horizon};
    canvasBatch.insert(canvasBatch.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
    // Switched on here as well because a scene without a camera has not done so.
    glEnable(GL_DEPTH_TEST);
    // The quad lies at depth 1, exactly what the clear left in empty pixels. Under GL_LESS it
    // would fail there too and no sky would show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Called directly because Flush2D would switch the depth test off. The batch must hold nothing
    // but this quad, or the rest would land on the far plane with it.
    DrawBatch2D(1.0f);
    // Clearing the depth buffer obeys this mask: left off, it would let this frame's depths
    // survive into the next.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Uniform calls act on the program in use, so the caller must have made `program` current first.
void GlRenderer::SetLights(unsigned program) const
{
    // The intensity is folded into the colour here. The direction needs no such care, as the
    // shader normalizes it, so any length but zero will do.
    const glm::vec3 key = glm::vec3(look.KeyColor) * look.KeyIntensity;
    glUniform3fv(glGetUniformLocation(program, "uToLight"), 1, glm::value_ptr(look.ToLight));
    glUniform3fv(glGetUniformLocation(program, "uKeyLight"), 1, glm::value_ptr(key));
    glUniform3fv(glGetUniformLocation(program, "uAmbientLight"), 1, glm::value_ptr(glm::vec3(look.Ambient)));
    glUniform3fv(glGetUniformLocation(program, "uRimLight"), 1, glm::value_ptr(glm::vec3(look.Rim)));
}

// Sorts the scene's components into one list for each way of drawing. The pointers serve this
// frame only; clearing keeps the lists' memory for the next one.
void GlRenderer::Gather(Scene& scene)
{
    contents.MainCamera = nullptr;
    contents.Meshes.clear();
    contents.Copies.clear();
    contents.Bursts.clear();
    contents.WorldTexts.clear();
    contents.Canvases.clear();
    for (GameObject* root : scene.RootObjects())
    {
        for (const Component* component : root->GetComponentsInChildren<Component>())
        {
            // The first matching type decides. A LineRenderer is a MeshRenderer as well, so it
            // lands in Meshes and DrawWorld tells it apart. A Text on a canvas enters no list
            // here, since DrawCanvas reaches it as a widget. Of several main cameras the first
            // found is used.
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component))
                contents.Meshes.push_back(mesh);
            else if (const auto* copies = dynamic_cast<const MeshInstances*>(component))
                contents.Copies.push_back(copies);
            else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component))
                contents.Bursts.push_back(particles);
            else if (const auto* text = dynamic_cast<const Text*>(component); text && text->GetCanvas() == nullptr)
                contents.WorldTexts.push_back(text);
            else if (const auto* canvas = dynamic_cast<const Canvas*>(component))
                contents.Canvases.push_back(canvas);
            else if (const auto* camera = dynamic_cast<const Camera*>(component);
                     camera && camera->IsMain && contents.MainCamera == nullptr)
                contents.MainCamera = camera;
        }
    }
}

// Sets the view state, queues the meshes and draws them, then draws the lines as one batch. It has
// to be the first of the camera's drawing steps, and it expects the depth test to be on.
void GlRenderer::DrawWorld(const Camera& camera, float aspect)
{
    viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    // Each plane is the last row of the matrix plus or minus one of the others.
    const glm::mat4 rows = glm::transpose(viewProjection);
    // For axis 0 the clip test -w <= x becomes rows[3] + rows[0] and x <= w becomes rows[3] -
    // rows[0]. A point inside gives a value of at least 0 for all six. The planes are not
    // normalized, which IsOutOfView allows for.
    for (int axis = 0; axis < 3; ++axis)
    {
        viewPlanes[static_cast<std::size_t>(axis * 2)] = rows[3] + rows[axis];
        viewPlanes[static_cast<std::size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
    // Must be known before the first AddInstance, which measures its distances from here.
    eye = camera.GetTransform().Position();
    worldVertices = 0;
    worldBatch.clear();
    // Writes out a mesh's triangles index by index, because this batch is drawn without an index
    // buffer. A vertex with slot -1 takes the mesh's fixed colour.
    auto add = [this](const MeshLibrary::Mesh& mesh, const glm::mat4& model, const MeshRenderer& renderer) {
        const glm::mat3 normalMatrix(model);
        for (const std::uint32_t index : mesh.Indices)
        {
            const MeshLibrary::Vertex& vertex = mesh.Vertices[index];
            const Color color = vertex.Slot >= 0 ? renderer.StrandColor(vertex.Slot) : mesh.FixedColor;
            const glm::vec3 normal = normalMatrix * vertex.Normal;
            // A normal of zero length is passed on as it is, since normalizing it would divide by
            // zero.
            worldBatch.push_back({glm::vec3(model * glm::vec4(vertex.Position, 1.0f)),
                                  glm::length(normal) > 0.0f ? glm::normalize(normal) : normal, color});
        }
    };

    std::array<Color, MeshRenderer::MaxStrands> colors;
    for (const MeshRenderer* renderer : contents.Meshes)
    {
        // A rope between two points changes shape every frame: it goes with the particles.
        if (const auto* line = dynamic_cast<const LineRenderer*>(renderer))
        {
            // A line missing either end is skipped. Its ends are already world positions, hence
            // the identity matrix.
            if (line->From != nullptr && line->To != nullptr)
                add(MeshLibrary::Segment(line->From->Position(), line->To->Position(), line->Width, 0), glm::mat4(1.0f),
                    *line);
            continue;
        }
        if (renderer->MeshName.empty())
            continue;
        // The colours are copied for all the slots, whatever the strand count, since an instance
        // has a fixed layout with room for each.
        for (int slot = 0; slot < MeshRenderer::MaxStrands; ++slot)
            colors[static_cast<std::size_t>(slot)] = renderer->StrandColor(slot);
        AddInstance(renderer->MeshName, renderer->Strands(), renderer->GetTransform().LocalToWorldMatrix(), colors,
                    renderer->IsClosed);
    }
    for (const MeshInstances* copies : contents.Copies)
    {
        // A copy's matrix is relative to its component, so the component's own matrix is applied
        // last, on the left.
        const glm::mat4 space = copies->GetTransform().LocalToWorldMatrix();
        for (const MeshInstances::Copy& copy : copies->Copies())
            AddInstance(copy.MeshName, copy.Strands, space * copy.Local, copy.Colors, copy.IsClosed);
    }
    // Before the test below, so that a frame without lines still draws its meshes.
    DrawInstanced();

    if (worldBatch.empty())
        return;
    glUseProgram(meshProgram);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(glGetUniformLocation(meshProgram, "uCameraPosition"), eye.x, eye.y, eye.z);
    SetLights(meshProgram);
    glBindVertexArray(meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    // The buffer gets new storage on each upload, so the driver need not wait for the GPU to
    // finish reading the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(worldBatch.size() * sizeof(Vertex3D)), worldBatch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(worldBatch.size()));
    ++drawCalls;
    worldVertices += static_cast<long>(worldBatch.size());
    glBindVertexArray(0);
}

// Queues one instance for DrawInstanced, unless its mesh has nothing to draw or its bounding
// sphere is out of view. Nothing but a mesh's first use touches the GPU here.
void GlRenderer::AddInstance(const std::string& name, int strands, const glm::mat4& model,
                             const std::array<Color, MeshRenderer::MaxStrands>& colors, bool closed)
{
    InstancedMesh& mesh = Instanced(name, strands);
    if (mesh.IndexCount == 0)
        return;
    // The longest matrix column is the largest axis scale, so the sphere still encloses a mesh
    // stretched unevenly: scales of 1, 2 and 1 turn a radius of 0.5 into 1.
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const glm::vec3 centre(model * glm::vec4(mesh.BoundsCentre, 1.0f));
    if (IsOutOfView(centre, mesh.BoundsRadius * scale))
        return;
    const float distance = glm::distance(eye, centre);
    // Two empty lists mean that this is the mesh's first visible instance in the frame: it is
    // registered once and last frame's distance is replaced. This relies on DrawInstanced emptying
    // both lists. The stored address stays good because a map's entries do not move when others
    // are added.
    if (mesh.Frame.empty() && mesh.ClosedFrame.empty())
    {
        instancedThisFrame.push_back(&mesh);
        mesh.Nearest = distance;
    }
    mesh.Nearest = std::min(mesh.Nearest, distance);
    Instance& instance = (closed ? mesh.ClosedFrame : mesh.Frame).emplace_back();
    instance.Model = model;
    // Slot 6 goes to Colors[1][2], which the shader reads back as the z of its second group of
    // words.
    for (std::size_t slot = 0; slot < colors.size(); ++slot)
        instance.Colors[slot / 4][slot % 4] = Pack(colors[slot]);
    instance.Strands = static_cast<std::uint32_t>(strands);
}

// True when the sphere lies wholly beyond one of the planes. Scaling the radius by the normal's
// length replaces normalizing: with a normal of length 2, a dot product of -3 is a distance of
// -1.5, and -3 < -2 puts a radius of 1 outside. Near a corner of the view a sphere may be kept
// though it cannot be seen.
bool GlRenderer::IsOutOfView(glm::vec3 centre, float radius) const
{
    return std::any_of(viewPlanes.begin(), viewPlanes.end(), [&](const glm::vec4& plane) {
        return glm::dot(glm::vec3(plane), centre) + plane.w < -radius * glm::length(glm::vec3(plane));
    });
}

// Returns the buffers for a mesh name and strand count, building them on first use and keeping
// them until the renderer is destroyed. It leaves no vertex array bound after building.
GlRenderer::InstancedMesh& GlRenderer::Instanced(const std::string& name, int strands)
{
    auto byName = instanced.find(name);
    if (byName == instanced.end())
        byName = instanced.emplace(name, std::map<int, InstancedMesh>()).first;
    if (const auto found = byName->second.find(strands); found != byName->second.end())
        return found->second;

    // Fed to locations 0 to 3 of InstanceInputs. The slot travels as a float because Attribute
    // describes floats only, and the shader rounds it back to an integer.
    struct GpuVertex
    {
        glm::vec3 Position;
        glm::vec3 Normal;
        float Slot;
        float Band;
    };
    const MeshLibrary::Mesh& source = meshes.Get(name, strands);
    std::vector<GpuVertex> vertices;
    vertices.reserve(source.Vertices.size());
    for (const MeshLibrary::Vertex& vertex : source.Vertices)
        vertices.push_back({vertex.Position, vertex.Normal, static_cast<float>(vertex.Slot), vertex.Band});

    // A mesh that came back empty gets an entry too, so it is not asked for again; its IndexCount
    // of 0 makes AddInstance pass it over.
    InstancedMesh& mesh = byName->second[strands];
    mesh.VertexCount = static_cast<int>(vertices.size());
    mesh.IndexCount = static_cast<int>(source.Indices.size());
    mesh.FixedColor = source.FixedColor;
    mesh.Program = source.Lighting == MeshLibrary::Shading::PerVertex ? vertexLitProgram : instancedProgram;
    // A uniform's location belongs to one program, so it is looked up in the program this mesh
    // will be drawn with.
    mesh.FixedColorUniform = glGetUniformLocation(mesh.Program, "uFixedColor");
    if (!vertices.empty())
    {
        // The sphere is centred on the bounding box and reaches to the farthest vertex, which is
        // never more than half the box's diagonal.
        glm::vec3 low = vertices.front().Position;
        glm::vec3 high = low;
        for (const GpuVertex& vertex : vertices)
        {
            low = glm::min(low, vertex.Position);
            high = glm::max(high, vertex.Position);
        }
        mesh.BoundsCentre = (low + high) * 0.5f;
        for (const GpuVertex& vertex : vertices)
            mesh.BoundsRadius = std::max(mesh.BoundsRadius, glm::distance(vertex.Position, mesh.BoundsCentre));
    }
    glGenVertexArrays(1, &mesh.Vao);
    glGenBuffers(1, &mesh.Vertices);
    glGenBuffers(1, &mesh.Indices);
    glGenBuffers(1, &mesh.Instances);
    glBindVertexArray(mesh.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer's binding is stored in the vertex array itself, so it must be bound while
    // the array is and stay bound until the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.Indices.size() * sizeof(std::uint32_t)),
                 source.Indices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(GpuVertex), offsetof(GpuVertex, Position));
    Attribute(1, 3, sizeof(GpuVertex), offsetof(GpuVertex, Normal));
    Attribute(2, 1, sizeof(GpuVertex), offsetof(GpuVertex, Slot));
    Attribute(3, 1, sizeof(GpuVertex), offsetof(GpuVertex, Band));
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Instances);
    // A mat4 input takes four locations, one per column: column 2 is location 6, 32 bytes into the
    // matrix. The divisor of 1 moves to the next value once per instance instead of once per
    // vertex.
    for (GLuint column = 0; column < 4; ++column)
    {
        Attribute(4 + column, 4, sizeof(Instance), offsetof(Instance, Model) + column * sizeof(glm::vec4));
        glVertexAttribDivisor(4 + column, 1);
    }
    // The integer form of the call is needed: the ordinary one would turn the packed words into
    // floats, which a uint input cannot take.
    const auto integers = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribIPointer(index, size, GL_UNSIGNED_INT, sizeof(Instance), reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(index, 1);
    };
    for (GLuint word = 0; word < 3; ++word)
        integers(8 + word, 4, offsetof(Instance, Colors) + word * sizeof(glm::uvec4));
    integers(11, 1, offsetof(Instance, Strands));
    glBindVertexArray(0);
    return mesh;
}

// Draws what AddInstance queued, with at most two draw calls per mesh, and empties the queues for
// the next frame.
void GlRenderer::DrawInstanced()
{
    if (instancedThisFrame.empty())
        return;
    // Each program keeps its own uniforms, so both are filled before the drawing and switching
    // later costs no more than glUseProgram. The loop ends on instancedProgram, which is therefore
    // the one recorded as in use below.
    for (const unsigned program : {vertexLitProgram, instancedProgram})
    {
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform3f(glGetUniformLocation(program, "uCameraPosition"), eye.x, eye.y, eye.z);
        SetLights(program);
    }
    unsigned inUse = instancedProgram;
    // Nearest meshes first, so that the depth test can reject much of what lies behind them before
    // it is shaded. The order is by whole mesh, after its closest instance.
    std::stable_sort(instancedThisFrame.begin(), instancedThisFrame.end(),
                     [](const InstancedMesh* a, const InstancedMesh* b) { return a->Nearest < b->Nearest; });
    // The library's triangles wind clockwise seen from outside.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (InstancedMesh* mesh : instancedThisFrame)
    {
        if (mesh->Program != inUse)
        {
            inUse = mesh->Program;
            glUseProgram(inUse);
        }
        glUniform4fv(mesh->FixedColorUniform, 1, glm::value_ptr(mesh->FixedColor));
        glBindVertexArray(mesh->Vao);
        // The vertex array does not restore the GL_ARRAY_BUFFER binding, and DrawInstances uploads
        // to whatever is bound there.
        glBindBuffer(GL_ARRAY_BUFFER, mesh->Instances);
        // Open shapes show their inner faces, so both sides are drawn. On closed ones the back
        // faces are hidden behind the front and can be dropped.
        glDisable(GL_CULL_FACE);
        DrawInstances(*mesh, mesh->Frame);
        glEnable(GL_CULL_FACE);
        DrawInstances(*mesh, mesh->ClosedFrame);
        // Emptied lists are also how AddInstance knows that a mesh has not been registered in a
        // new frame.
        mesh->Frame.clear();
        mesh->ClosedFrame.clear();
    }
    // Switched off again because the lines and the 2D quads that follow are drawn whichever way
    // they wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    instancedThisFrame.clear();
}

// Expects the mesh's program, vertex array and instance buffer to be bound. A second call for the
// same mesh may overwrite the buffer, as GL keeps the earlier draw's data intact.
void GlRenderer::DrawInstances(const InstancedMesh& mesh, const std::vector<Instance>& instances)
{
    if (instances.empty())
        return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++drawCalls;
    worldVertices += static_cast<long>(mesh.VertexCount) * static_cast<long>(instances.size());
}

void GlRenderer::DrawParticles(const Camera& camera, double now)
{
    // Soft round sprites flying out from their system, in their gradient colours (unlit),
    // fading over their life; over the world, under its labels and the canvas.
    const float focal = Canvas::ReferenceSize.y / (2.0f * std::tan(glm::radians(camera.FieldOfView) * 0.5f));
    for (const ParticleSystem* particles : contents.Bursts)
    {
        // The difference is taken in double before it is narrowed, so a clock that has run for
        // long does not make the motion jerk.
        const float age = static_cast<float>(now - particles->StartTime());
        // The lower limit keeps a lifetime of zero from dividing by zero.
        const float life = age / std::max(particles->Lifetime, 0.01f);
        if (life >= 1.0f)
            continue;
        const glm::vec3 origin = particles->GetTransform().Position();
        const float scale = particles->GetTransform().LossyScale().x;
        // The burst's number seeds the scatter, so a new burst flies out differently while one
        // burst keeps its directions from frame to frame.
        const auto seed = static_cast<std::size_t>(particles->Burst());
        for (int i = 0; i < particles->Count; ++i)
        {
            // An even spread over the sphere: a random angle round the axis and a random height
            // along it, with r as the circle's radius at that height. The offsets of 1000 and 2000
            // keep the three number series apart for up to 1000 particles.
            const float theta = Hash(seed, i) * 6.2831853f;
            const float z = Hash(seed, i + 1000) * 2.0f - 1.0f;
            const float r = std::sqrt(1.0f - z * z);
            const glm::vec3 direction(r * std::cos(theta), z, r * std::sin(theta));
            const glm::vec3 screen =
                camera.WorldToScreenPoint(origin + direction * particles->Speed * scale * age, Canvas::ReferenceSize);
            // Behind the near plane there is nothing to show, and the size below divides by this
            // depth.
            if (screen.z <= camera.NearClip)
                continue;
            Color color = particles->StartColor.Evaluate(Hash(seed, i + 2000)) * particles->ColorOverLifetime.Evaluate(life);
            color.a *= 1.0f - life;
            // focal / depth is the number of canvas units to a world unit: with a focal of 1000 at
            // depth 10 that is 100, so a particle of size 0.2 gets a half width of 10.
            const float half = particles->Size * scale * 0.5f * focal / screen.z;
            const glm::vec2 centre(screen);
            QueueQuad(centre - half, centre + half, {0, 0}, {1, 1}, color, particleDot);
        }
    }
}

void GlRenderer::DrawWorldTexts(const Camera& camera)
{
    // The farthest first, so that nearer labels are drawn over them.
    worldTextOrder.clear();
    for (const Text* text : contents.WorldTexts)
    {
        const glm::vec3 screen = camera.WorldToScreenPoint(text->GetTransform().Position(), Canvas::ReferenceSize);
        if (screen.z > camera.NearClip)
            worldTextOrder.push_back({screen, text});
    }
    // Labels at equal depth keep their gathered order, so they do not flicker over each other.
    std::stable_sort(worldTextOrder.begin(), worldTextOrder.end(),
                     [](const auto& a, const auto& b) { return a.first.z > b.first.z; });
    for (const auto& [screen, text] : worldTextOrder)
    {
        const std::optional<TextLayout> layout = LayoutWorldText(*text, camera);
        if (!layout)
            continue;
        // The plate is queued before its text and so lies under it. The tests on value and size
        // match DrawTextLabel's, so no plate is left standing around text too small to draw.
        if (text->Plate.a > 0.0f && !text->Value.empty() && layout->FontSize > 0.5f)
            DrawRect((layout->Plate.Min + layout->Plate.Max) * 0.5f, layout->Plate.Max - layout->Plate.Min, text->Plate);
        DrawTextLabel(*text, *layout);
    }
}

// Widgets come in drawing order and are queued in it. Those that are neither image nor text draw
// nothing themselves.
void GlRenderer::DrawCanvas(const Canvas& canvas)
{
    for (const Widget* widget : canvas.WidgetsInDrawOrder())
    {
        if (const auto* image = dynamic_cast<const Image*>(widget))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(widget))
            DrawTextLabel(*text, LayoutCanvasText(*text));
    }
}

GlRenderer::TextLayout GlRenderer::LayoutCanvasText(const Text& text) const
{
    // The absolute value keeps the font size positive on a widget mirrored by a negative scale.
    return Fit(text, text.CanvasRect(), text.FontSize * std::abs(text.GetTransform().LossyScale().y), true);
}

std::optional<GlRenderer::TextLayout> GlRenderer::LayoutWorldText(const Text& text, const Camera& camera) const
{
    const glm::vec3 screen = camera.WorldToScreenPoint(text.GetTransform().Position(), Canvas::ReferenceSize);
    if (screen.z <= camera.NearClip)
        return std::nullopt;
    // Canvas units per world unit at distance 1: a view of 90 degrees on a canvas 2000 high gives
    // 1000, so at depth 5 a world unit covers 200.
    const float focal = Canvas::ReferenceSize.y / (2.0f * std::tan(glm::radians(camera.FieldOfView) * 0.5f));
    const float pixels = focal / screen.z;
    const glm::vec3 scale = text.GetTransform().LossyScale();
    const glm::vec2 centre(screen);
    const glm::vec2 half = glm::abs(text.Size * glm::vec2(scale.x, scale.y)) * pixels * 0.5f;
    // World labels are centred on their position whatever their alignment says.
    TextLayout layout = Fit(text, {centre - half, centre + half}, text.FontSize * scale.y * pixels, false);
    const float width = layout.Line.Max.x - layout.Line.Min.x;
    // The plate follows the fitted line and not the text's box. The margin is shared between the
    // two ends and grows with the font.
    const glm::vec2 plate = glm::vec2(width + layout.FontSize * PlateMargin, layout.FontSize * 1.15f) * 0.5f;
    layout.Plate = {centre - plate, centre + plate};
    return layout;
}

// Finds the font size that suits the box and the line's place in it, centred vertically. Width
// grows in proportion to size: a text measuring 300 at a line height of 50 is 6 wide per unit, so
// 120 at size 20.
GlRenderer::TextLayout GlRenderer::Fit(const Text& text, const Widget::Rect& box, float fontSize, bool aligned) const
{
    // The line's width per pixel of line height.
    const float natural = font->Measure(text.Value) / font->LineHeight();
    TextLayout layout;
    layout.FontSize = Text::FittedFontSize(fontSize, natural * fontSize, box.Max - box.Min);
    const float width = natural * layout.FontSize;
    const glm::vec2 centre = (box.Min + box.Max) * 0.5f;
    float x = centre.x - width * 0.5f;
    if (aligned && text.Alignment == Text::eAlignment::LEFT)
        x = box.Min.x;
    else if (aligned && text.Alignment == Text::eAlignment::RIGHT)
        x = box.Max.x - width;
    layout.Line = {{x, centre.y - layout.FontSize * 0.5f}, {x + width, centre.y + layout.FontSize * 0.5f}};
    // A starting value: LayoutWorldText replaces it with a wider plate.
    layout.Plate = layout.Line;
    return layout;
}

void GlRenderer::DrawImage(const Image& image)
{
    Color color = image.Tint;
    const Region* region = &white;
    if (image.SourceSprite != nullptr)
    {
        region = &SpriteRegion(image.SourceSprite->Name);
        color *= image.SourceSprite->Tint;
    }
    // A pressed button shows at three quarters of its brightness, its opacity unchanged.
    if (const auto* button = image.GetGameObject().GetComponent<Button>(); button && button->IsPressed())
        color = Color(glm::vec3(color) * 0.75f, color.a);
    if (color.a <= 0.0f)
        return;
    const Widget::Rect rect = image.CanvasRect();
    const float fill = image.FillAmount();
    switch (image.FillMethod)
    {
    case Image::eFillMethod::NONE:
        QueueQuad(rect.Min, rect.Max, {0, 0}, {1, 1}, color, *region);
        break;
    case Image::eFillMethod::HORIZONTAL:
        // The texture is cut at the same fraction as the rectangle, so the picture is uncovered
        // from the left and not squeezed.
        QueueQuad(rect.Min, {rect.Min.x + (rect.Max.x - rect.Min.x) * fill, rect.Max.y}, {0, 0}, {fill, 1}, color, *region);
        break;
    case Image::eFillMethod::RADIAL_360:
    {
        // Clockwise from the top, as a fan of thin triangles.
        const glm::vec2 centre = (rect.Min + rect.Max) * 0.5f;
        const glm::vec2 half = (rect.Max - rect.Min) * 0.5f;
        // A full circle takes 48 triangles and a half 24. At least one is kept, because the points
        // below divide by this count.
        const int steps = std::max(1, static_cast<int>(48.0f * fill));
        // Angle 0 points up, since y grows downwards: at fill 0.25 the last point, t = 1, lies due
        // right of the centre. The half size stretches the circle into an ellipse that touches the
        // rectangle's edges.
        auto point = [&](float t) {
            const float angle = t * 6.2831853f * fill;
            return centre + glm::vec2(std::sin(angle), -std::cos(angle)) * half;
        };
        for (int i = 0; i < steps; ++i)
        {
            const glm::vec2 a = point(static_cast<float>(i) / steps), b = point(static_cast<float>(i + 1) / steps);
            // Maps a point of the rectangle to the same place in the picture, so the fan uncovers
            // the image without distorting it.
            auto uv = [&](glm::vec2 p) {
                return region->Min + (p - rect.Min) / (rect.Max - rect.Min) * (region->Max - region->Min);
            };
            canvasBatch.insert(canvasBatch.end(), {{centre, uv(centre), color}, {a, uv(a), color}, {b, uv(b), color}});
        }
        break;
    }
    }
}

void GlRenderer::DrawTextLabel(const Text& text, const TextLayout& layout)
{
    if (text.Value.empty() || text.TextColor.a <= 0.0f || layout.FontSize <= 0.5f)
        return;
    // Glyph metrics are in the atlas's own pixels; this ratio brings a line to FontSize in height.
    QueueText(text.Value, layout.Line.Min, layout.FontSize / font->LineHeight(), text.TextColor);
}

void GlRenderer::QueueText(const std::string& value, glm::vec2 topLeft, float scale, Color color)
{
    float x = topLeft.x;
    for (const char c : value)
    {
        const TextAtlas::Glyph& glyph = *font->Find(c);
        const glm::vec2 min(x + glyph.Offset.x * scale, topLeft.y + glyph.Offset.y * scale);
        // A glyph brings its own texture coordinates, so no sprite's region is passed. The final
        // flag makes the shader read its alpha as a distance field.
        QueueQuad(min, min + glyph.Size * scale, glyph.UvMin, glyph.UvMax, color, Region{}, true);
        x += glyph.Advance * scale;
    }
}

void GlRenderer::DrawRect(glm::vec2 centre, glm::vec2 size, Color color)
{
    QueueQuad(centre - size * 0.5f, centre + size * 0.5f, {0, 0}, {1, 1}, color, white);
}

void GlRenderer::DrawText(const std::string& value, glm::vec2 centre, float fontSize, Color color)
{
    QueueText(value, {centre.x - TextWidth(value, fontSize) * 0.5f, centre.y - fontSize * 0.5f},
              fontSize / font->LineHeight(), color);
}

// DrawRect and DrawText only queue, so without this call what they added would not be shown.
void GlRenderer::FlushOverlay()
{
    Flush2D();
}

float GlRenderer::TextWidth(const std::string& value, float fontSize) const
{
    return font->Measure(value) * fontSize / font->LineHeight();
}

// Queues one rectangle. The texture coordinates passed in are fractions of the region: with a
// region from 0.25 to 0.5, a uvMax of 0.5 becomes 0.375.
void GlRenderer::QueueQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color,
                           const Region& region, bool glyph)
{
    const glm::vec2 extent = region.Max - region.Min;
    uvMin = region.Min + uvMin * extent;
    uvMax = region.Min + uvMax * extent;
    const float distance = glyph ? 1.0f : 0.0f;
    const Vertex2D a{min, uvMin, color, distance};
    const Vertex2D b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, distance};
    const Vertex2D c{max, uvMax, color, distance};
    const Vertex2D d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, distance};
    // Two triangles sharing the diagonal from a to c.
    canvasBatch.insert(canvasBatch.end(), {a, b, c, a, c, d});
}

void GlRenderer::Flush2D()
{
    glDisable(GL_DEPTH_TEST);
    DrawBatch2D(0.0f);
}

// Draws and empties the batch, leaving the depth test as the caller set it. One texture serves the
// whole batch, so the queue order needs no splitting.
void GlRenderer::DrawBatch2D(float depth)
{
    if (canvasBatch.empty())
        return;
    glUseProgram(canvasProgram);
    glUniform2f(glGetUniformLocation(canvasProgram, "uCanvasSize"), Canvas::ReferenceSize.x, Canvas::ReferenceSize.y);
    glUniform1f(glGetUniformLocation(canvasProgram, "uDepth"), depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font->Texture());
    glUniform1i(glGetUniformLocation(canvasProgram, "uTexture"), 0);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasBatch.size() * sizeof(Vertex2D)), canvasBatch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(canvasBatch.size()));
    ++drawCalls;
    glBindVertexArray(0);
    canvasBatch.clear();
}

// A sprite is drawn and placed the first time its name is asked for. A name that yields no pixels
// is remembered as the white patch, so it is not tried again.
const GlRenderer::Region& GlRenderer::SpriteRegion(const std::string& name)
{
    if (const auto found = sprites.find(name); found != sprites.end())
        return found->second;
    const std::vector<std::uint8_t> pixels = spriteArt.Draw(name);
    return sprites.emplace(name, pixels.empty() ? white : Place(pixels, SpriteArt::Size)).first->second;
}

// Copies a square RGBA picture of size * size * 4 bytes into the free part of the font's texture
// and returns where it lies. Cells fill a row from left to right, then start another below; space
// is not given back.
GlRenderer::Region GlRenderer::Place(const std::vector<std::uint8_t>& pixels, int size)
{
    // Filtering at a picture's edge also reads the texels next to it, so the edge is repeated
    // outwards to keep neighbours from bleeding in.
    constexpr int Border = 2;
    const int cell = size + 2 * Border;
    if (freeCorner.x + cell > TextAtlas::Size)
        freeCorner = {0, freeCorner.y + freeRowHeight};
    // A full texture is reported once, and the caller gets the white patch, which still draws as a
    // rectangle of the right size and tint.
    if (freeCorner.y + cell > TextAtlas::Size)
    {
        if (!atlasFullReported)
            Log::Error("The canvas texture is full; further sprites are drawn as plain squares");
        atlasFullReported = true;
        return white;
    }
    // The square with its edge pixels repeated Border times around it.
    std::vector<std::uint8_t> framed(static_cast<std::size_t>(cell * cell * 4));
    for (int y = 0; y < cell; ++y)
    {
        // The clamp does the repeating: for a picture of 4 the cell is 8, where rows 0 to 2 read
        // source row 0 and rows 5 to 7 read source row 3.
        const int sourceY = std::clamp(y - Border, 0, size - 1);
        for (int x = 0; x < cell; ++x)
        {
            const int sourceX = std::clamp(x - Border, 0, size - 1);
            std::copy_n(&pixels[static_cast<std::size_t>((sourceY * size + sourceX) * 4)], 4,
                        &framed[static_cast<std::size_t>((y * cell + x) * 4)]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, font->Texture());
    // The rows follow each other without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, freeCorner.x, freeCorner.y, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
    const glm::vec2 inner = glm::vec2(freeCorner + Border);
    // The region covers the picture without its border, scaled to the 0 to 1 range of texture
    // coordinates.
    Region region{inner / static_cast<float>(TextAtlas::Size),
                  (inner + static_cast<float>(size)) / static_cast<float>(TextAtlas::Size)};
    freeCorner.x += cell;
    // The row is as tall as its tallest cell, and the next row starts below that.
    freeRowHeight = std::max(freeRowHeight, cell);
    return region;
}

// Returns the lower left size.x by size.y pixels of the framebuffer as RGBA, top row first. It
// waits until the GPU has finished the drawing issued so far, so it is costly within a frame.
std::vector<std::uint8_t> GlRenderer::ReadPixels(glm::ivec2 size) const
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x * size.y * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up.
    const std::size_t row = static_cast<std::size_t>(size.x * 4);
    // Rows are swapped in pairs from the outside in: of 5 rows, 0 changes with 4 and 1 with 3,
    // while the middle one stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    return pixels;
}
