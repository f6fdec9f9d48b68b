// Implements RenderBackend over OpenGL 3.3 core (libepoxy). Frame: shadow map (depth only, from
// the sun), opaque meshes (instanced, plus the frame's batched geometry), the sky behind them,
// transparent meshes, particles; then the post chain of the preset: with an HDR target, bloom
// and the composite that tone maps (and smears, with the radial blur on); FXAA; then the UI in
// window pixels. Without an HDR target the forward shaders apply the tone curve themselves and
// the scene goes straight to the window unless a full-screen pass follows. On a portrait window
// all of that draws into a landscape image, which a last pass shows turned onto the window.
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MipChain.h"

namespace engine {
namespace {

// Also the length of bloom_. TallyTargetsAndStreams names the six levels one by one, so a change
// here needs one there.
constexpr int kMaxBloomLevels = 6;
constexpr float kBloomStrength = 0.9f;
constexpr float kAdditiveParticleGain = 1.6f;  // flashes and flames add up past white

// The "#define" lines of a variant's switches, every switch defined (as 1 or 0).
std::string SwitchDefines(uint32_t switches) {
  std::string out;
  for (const auto& s : gl::kShaderSwitches)
    out += std::string("#define ") + s.name + ((switches & s.bit) ? " 1\n" : " 0\n");
  return out;
}

// The strings are joined as header, defines, prelude, body: a #version line may only stand at the
// front, and the later parts can test the defines. On failure the shader is already deleted, error
// holds the driver's log and the result is 0.
GLuint Compile(GLenum type, const char* body, std::string& error,
               const char* header = gl::kDesktopHeader, const char* prelude = "",
               const std::string& defines = "") {
  GLuint s = glCreateShader(type);
  const char* parts[4] = {header, defines.c_str(), prelude, body};
  glShaderSource(s, 4, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// A linked program with its uniform locations. It has no destructor, so whoever holds it must
// delete id while the context is current.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  // Fragment shaders get the shared tone curve before their body.
  bool Build(const char* vs, const char* fs, std::string& error,
             const char* header = gl::kDesktopHeader, uint32_t switches = 0) {
    const std::string defines = SwitchDefines(switches);
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error, header, "", defines);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error, header, gl::kToneMapGlsl, defines);
    // The comma expression frees the vertex shader and returns false. No program exists yet, so id
    // stays as it was.
    if (!f) return glDeleteShader(v), false;
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // Shaders attached to a program are only marked for deletion and go away with it, so nothing
    // has to remember them.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      error = std::string("shader link failed: ") + log;
      // id stays set after a failed link, so the caller still has a program to delete.
      return false;
    }
    return true;
  }
  // Asks the driver once per name. A uniform the linker dropped gives -1, which is kept as well;
  // GL ignores writes to location -1, so callers can set values that a variant does not use.
  GLint U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    uniforms.emplace(name, loc);
    return loc;
  }
  // These write to the program in use, not to this one by id, so glUseProgram(id) has to come
  // first.
  void Set(const char* n, int v) { glUniform1i(U(n), v); }
  void Set(const char* n, float v) { glUniform1f(U(n), v); }
  void Set(const char* n, Vector2 v) { glUniform2f(U(n), v.x, v.y); }
  void Set(const char* n, Vector3 v) { glUniform3f(U(n), v.x, v.y, v.z); }
  void Set(const char* n, Color c) { glUniform4f(U(n), c.r, c.g, c.b, c.a); }
  void Set(const char* n, const Matrix4& m) {
    glUniformMatrix4fv(U(n), 1, GL_FALSE, glm::value_ptr(m));
  }
};

// One program's variants by their switches, each compiled the first time a frame asks for it
// (a preset change costs one compile per new variant, once).
struct ProgramVariants {
  ProgramVariants(const char* vertex, const char* fragment) : vs(vertex), fs(fragment) {}
  const char* vs;
  const char* fs;
  std::unordered_map<uint32_t, Program> built;
  // Null means the variant did not build. Its entry stays in the map with id 0, so the compile is
  // not tried again and the error is logged once per variant. The pointer stays good while other
  // variants are added, because unordered_map does not move its elements.
  Program* Get(uint32_t switches) {
    auto it = built.find(switches);
    if (it != built.end()) return it->second.id ? &it->second : nullptr;
    Program& p = built[switches];
    std::string error;
    if (!p.Build(vs, fs, error, gl::kDesktopHeader, switches)) {
      Log::Error("A shader variant did not build: " + error);
      if (p.id) glDeleteProgram(p.id);
      p.id = 0;
      return nullptr;
    }
    return &p;
  }
  void Free() {
    for (auto& [bits, p] : built)
      if (p.id) glDeleteProgram(p.id);
    built.clear();
  }
};

Vector3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

// The vertex layout of Vertex on the bound array buffer, plus the instance matrix columns at
// locations 4..7 (pointed per draw).
void VertexLayout() {
  // The layout is recorded in the bound vertex array, so that array and the vertex buffer must
  // both be bound before the call.
  const GLsizei s = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, color));
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    // Divisor 1 steps the matrix once per instance instead of once per vertex. A 4 by 4 matrix
    // takes four attribute slots, one per column.
    glVertexAttribDivisor(4 + c, 1);
  }
}

// An offscreen colour image (with a depth buffer when asked), remade when the size changes.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool ok = false;
  int64_t bytes = 0;  // what the driver holds for it
  bool Ensure(int w, int h, GLenum format, bool withDepth) {
    // An unchanged size returns the earlier result, a failure included, so a refused format is not
    // tried again every frame. Format and depth are not compared: one Target must be asked for
    // with the same ones each time.
    if (fbo && width == w && height == h) return ok;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenTextures(1, &color);
      if (withDepth) glGenRenderbuffers(1, &depth);
    }
    const bool isFloat = format == GL_RGBA16F;
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA,
                 isFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The window's framebuffer is bound again, so a caller binds the target it wants after Ensure,
    // not before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width = w, height = h;
    // Bytes per texel: 8 for half-float RGBA, 4 for RGBA8 and 4 more for depth.
    bytes = ImageBytes(w, h, isFloat ? 8 : 4, false) + (withDepth ? ImageBytes(w, h, 4, false) : 0);
    return ok;
  }
  void Free() {
    // Without a framebuffer nothing was made. Otherwise the struct is reset as a whole, so the
    // next Ensure builds everything again and bytes reads 0 in the next tally.
    if (!fbo) return;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    *this = Target{};
  }
};

// Keeps the GL copies of meshes and textures by id, the streaming buffers and the render targets,
// and needs its context current from Init to destruction. Submit draws a frame in order. What the
// scene leaves in the depth, blend and cull state varies with its content, so bloom, composite,
// upscale, FXAA, UI and turning set these themselves.
class GlBackend : public RenderBackend {
 public:
  ~GlBackend() override;
  bool Init(std::string& error);
  const char* name() const override { return "gl33"; }
  void Submit(const FramePacket& p) override;
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  void WaitForGpu() override { glFinish(); }
  // Only stored here; the next Submit compares it with the frame's shape to decide on turning.
  void SetWindowSize(int width, int height) override { windowW_ = width, windowH_ = height; }

 private:
  GpuMesh& MeshFor(const Mesh& m);
  GLuint TextureFor(const Texture* t);
  // Level 0 and the smaller levels of the mipmap chain, made on the processor.
  void UploadLevels(const std::vector<uint8_t>& image, int width, int height, int channels);
  void FreeDestroyed();
  void PointInstances(uint32_t first);
  void DrawItems(const FramePacket& p, const std::vector<DrawItem>& items, Program& prog,
                 bool withMaterial);
  void UploadBatches(const FramePacket& p);
  bool EnsureShadowMap(int size);
  void ShadowPass(const FramePacket& p);
  void ScenePass(const FramePacket& p, bool toneMapped);
  void SkyPass(const FramePacket& p, bool toneMapped);
  void ParticlePass(const FramePacket& p, bool toneMapped);
  void UiPass(const FramePacket& p);
  // Full-screen passes.
  void FullScreen(Program& prog, GLuint source, int sourceW, int sourceH);
  GLuint BloomPass(int levels);  // from the HDR target; returns the texture holding the bloom
  void CompositePass(const FramePacket& p, GLuint scene, bool toneMap, GLuint bloom);
  void FxaaPass(GLuint image, int w, int h);
  // The smaller 3D view of an LDR frame stretched onto the window when nothing else is applied.
  void UpscalePass(const FramePacket& p, const Target& scene);
  // Where the last full-screen pass and the UI draw: the window, at the frame's size; on a
  // portrait window the landscape image that TurnedOutputPass then shows turned.
  void BindWindow(const FramePacket& p);
  void TurnedOutputPass();
  // The render targets and streaming buffers into the memory tally, as they stand.
  void TallyTargetsAndStreams();
  void FreePresetTargets();

  Program shadow_, sky_, bright_, down_, up_, fxaa_, turn_, upscale_, particle_;
  ProgramVariants mesh_{gl::kMeshVs, gl::kMeshFs}, composite_{gl::kFullscreenVs, gl::kCompositeFs},
      ui_{gl::kUiVs, gl::kUiFs};
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GLuint> textures_;
  // This and the two range lists below are scratch space, members so that their storage is reused
  // from frame to frame.
  std::vector<uint64_t> dead_;
  std::vector<GLsizei> rangeCounts_;
  std::vector<const void*> rangeOffsets_;
  GLuint instanceVbo_ = 0;
  // The capacities are in bytes, not elements. When an upload does not fit, its buffer is remade
  // at twice the size needed.
  size_t instanceCapacity_ = 0;
  // A core profile refuses to draw without a vertex array. The full-screen triangle binds this
  // one, which has no attributes, so its vertex shader has to make the corners by itself.
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  size_t particleCapacity_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  size_t uiCapacity_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
  size_t streamVertexCapacity_ = 0, streamIndexCapacity_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  Target hdr_;       // the HDR scene, with depth
  Target ldrScene_;  // the tone-mapped scene when a full-screen pass follows, with depth
  Target ldr_;       // the composite's output when FXAA follows
  Target bloom_[kMaxBloomLevels];
  Target turned_;  // the frame of a portrait window before it is turned onto it, with depth
  int windowW_ = 0, windowH_ = 0;  // 0: the frame's size
  bool turning_ = false;           // this frame goes through turned_
  // Set when the half-float target was refused. From then on frames are tone mapped as they are
  // drawn, whatever the preset asks.
  bool hdrFailed_ = false;
  bool shadowsDrawn_ = false;  // this frame's shadow map is filled
  bool anisotropy_ = false;
  // The size of what the last Submit left in the window, for ReadPixels; 0 until a frame was
  // drawn.
  int lastW_ = 0, lastH_ = 0;
  QualityPreset lastQuality_;  // of the last frame with a 3D view
  // False until the first frame with a camera, so the first preset does not count as a change.
  bool drewScene_ = false;
};

bool GlBackend::Init(std::string& error) {
  // The version comes as ten times the major number plus the minor: 3.3 is 33, and 32 is reported
  // as 3.2.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  // The variant every first frame of play uses proves the mesh program builds here.
  if (!mesh_.Get(gl::kShadows | gl::kSoftShadows | gl::kFog)) {
    error = "the mesh shader did not build";
    return false;
  }
  // The chain stops at the first program that fails, with its message in error. Those built before
  // it are deleted by the destructor when CreateGlBackend drops the backend.
  if (!shadow_.Build(gl::kShadowVs, gl::kShadowFs, error) ||
      !sky_.Build(gl::kFullscreenVs, gl::kSkyFs, error) ||
      !bright_.Build(gl::kFullscreenVs, gl::kBrightFs, error) ||
      !down_.Build(gl::kFullscreenVs, gl::kDownFs, error) ||
      !up_.Build(gl::kFullscreenVs, gl::kUpFs, error) ||
      !fxaa_.Build(gl::kFullscreenVs, gl::kFxaaFs, error) ||
      !turn_.Build(gl::kFullscreenVs, gl::kTurnFs, error) ||
      !upscale_.Build(gl::kFullscreenVs, gl::kUpscaleFs, error) ||
      !particle_.Build(gl::kParticleVs, gl::kParticleFs, error))
    return false;
  // Both variants the UI pass can ask for are built now, so a failure ends the start instead of
  // leaving batches undrawn later, and no frame waits for the compile.
  if (!ui_.Get(0) || !ui_.Get(gl::kAllShapes)) {
    error = "the UI shader did not build";
    return false;
  }
  // Anisotropic filtering is nearly free on a GPU but more than doubles the frame time of a
  // software rasterizer, so those go without it.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string rendererName = renderer ? renderer : "unknown";
  const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                        rendererName.find("softpipe") != std::string::npos ||
                        rendererName.find("SwiftShader") != std::string::npos;
  Log::Info("OpenGL renderer: " + rendererName);
  // A driver may list the feature under either name; the texture parameter is the same for both.
  anisotropy_ = !software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                              epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"));
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glGenBuffers(1, &streamIbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  VertexLayout();
  // The index buffer binding is part of the vertex array's state, so it is made while streamVao_
  // is bound. UploadBatches and DrawItems then get the buffer by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
  glBindVertexArray(0);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const GLsizei ps = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleVertex, size));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleVertex, spin));
  // One ParticleVertex serves a whole billboard: its values step per instance and stay the same
  // for the four corners.
  for (int i = 0; i < 4; ++i) glVertexAttribDivisor(i, 1);

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei us = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, local));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, radialFill));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, shape));
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, size));
  glBindVertexArray(0);

  // Small: the default preset's 2048 texels were 16 MB cleared for nothing at a low start.
  if (!EnsureShadowMap(kStartShadowMapSize)) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }
  TallyTargetsAndStreams();
  return true;
}

// A target's slot is its place in the list, so it keeps the same one from frame to frame; the
// shadow map takes the slot after the last, 10. Targets that were freed or not yet made count 0
// bytes.
void GlBackend::TallyTargetsAndStreams() {
  const Target* targets[] = {&hdr_,      &ldrScene_, &ldr_,      &turned_,   &bloom_[0],
                             &bloom_[1], &bloom_[2], &bloom_[3], &bloom_[4], &bloom_[5]};
  for (uint64_t slot = 0; slot < std::size(targets); ++slot)
    memory_.Hold(GpuMemoryTally::kTarget, slot, targets[slot]->bytes);
  // 24-bit depth is stored in 32 bits.
  memory_.Hold(GpuMemoryTally::kTarget, std::size(targets),
               ImageBytes(shadowSize_, shadowSize_, 4, false));
  const size_t streams[] = {instanceCapacity_, particleCapacity_, uiCapacity_,
                            streamVertexCapacity_, streamIndexCapacity_};
  for (uint64_t slot = 0; slot < std::size(streams); ++slot)
    memory_.Hold(GpuMemoryTally::kStream, slot, static_cast<int64_t>(streams[slot]));
}

// The targets a preset may not use; those the next frames need are made again.
void GlBackend::FreePresetTargets() {
  // turned_ is left out: its size and format follow the frame and not the preset, so a preset
  // change has no reason to remake it.
  for (Target* t : {&hdr_, &ldrScene_, &ldr_}) t->Free();
  for (Target& t : bloom_) t.Free();
}

// Gives the same texture and framebuffer new storage when the preset's size changes, and returns
// at once when it does not. After a change framebuffer 0 is bound, so ShadowPass binds the map's
// own.
bool GlBackend::EnsureShadowMap(int size) {
  if (shadowTex_ && shadowSize_ == size) return true;
  if (!shadowTex_) {
    glGenTextures(1, &shadowTex_);
    glGenFramebuffers(1, &shadowFbo_);
  }
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler and filtered: each lookup blends four texels' results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // With depth alone attached, the framebuffer is complete in GL 3.3 only if no colour buffer is
  // named for drawing or reading.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowSize_ = size;
  if (!ok) Log::Error("The shadow map of " + std::to_string(size) + " texels is incomplete");
  return ok;
}

// Must run while the context is current. GL ignores id 0 when deleting buffers, textures,
// framebuffers and vertex arrays, so members that Init had not reached need no check.
GlBackend::~GlBackend() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &streamVbo_);
  glDeleteBuffers(1, &streamIbo_);
  GLuint vaos[4] = {emptyVao_, particleVao_, uiVao_, streamVao_};
  glDeleteVertexArrays(4, vaos);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  for (Target* t : {&hdr_, &ldrScene_, &ldr_, &turned_}) t->Free();
  for (Target& t : bloom_) t.Free();
  for (auto* p : {&shadow_, &sky_, &bright_, &down_, &up_, &fxaa_, &turn_, &upscale_, &particle_})
    if (p->id) glDeleteProgram(p->id);
  mesh_.Free();
  composite_.Free();
  ui_.Free();
}

// A destroyed mesh or texture leaves its id behind, and the GL objects follow here, at the start
// of Submit, where the context is current. An id that was never drawn has no entry and is passed
// over.
void GlBackend::FreeDestroyed() {
  dead_.clear();
  Mesh::TakeDestroyedIds(dead_);
  for (uint64_t id : dead_)
    if (auto it = meshes_.find(id); it != meshes_.end()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      meshes_.erase(it);
      memory_.Release(GpuMemoryTally::kMesh, id);
    }
  dead_.clear();
  Texture::TakeDestroyedIds(dead_);
  for (uint64_t id : dead_)
    if (auto it = textures_.find(id); it != textures_.end()) {
      glDeleteTextures(1, &it->second);
      textures_.erase(it);
      memory_.Release(GpuMemoryTally::kTexture, id);
    }
}

// Uploads a mesh the first time it is drawn and finds it by id afterwards. Later changes to its
// vertices or indices would not be noticed, so a mesh must be finished before its first draw. The
// reference holds until FreeDestroyed erases the entry.
GpuMesh& GlBackend::MeshFor(const Mesh& m) {
  auto [it, fresh] = meshes_.try_emplace(m.id());
  GpuMesh& g = it->second;
  if (!fresh) return g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  // Bound before the buffers, so that the attribute pointers and the index buffer are recorded in
  // this array and a draw needs nothing else from the mesh.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)),
               m.vertices().data(), GL_STATIC_DRAW);
  VertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // Four bytes per index, to match the GL_UNSIGNED_INT that DrawItems draws with.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * 4),
               m.indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(m.indices().size());
  memory_.Hold(GpuMemoryTally::kMesh, m.id(), MeshBytes(m));
  return g;
}

// Uploads a texture on first use and returns its GL name; t must not be null. An upload leaves the
// new texture bound on the active unit and a later hit binds nothing, so callers bind the result
// themselves. Unit 0 should be active: on unit 1 an upload would push out the shadow map.
GLuint GlBackend::TextureFor(const Texture* t) {
  auto [it, fresh] = textures_.try_emplace(t->id());
  if (!fresh) return it->second;
  GLuint id;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed without gaps. The default alignment of 4 would misread a one-channel image
  // whose width is not a multiple of 4, such as the small mipmap levels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int channels = t->bytesPerTexelHeld();
  if (channels == 1) {
    UploadLevels(t->coverage(), t->width(), t->height(), 1);
    // Sampled as white with the coverage in alpha, as the RGBA image was.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    UploadLevels(t->pixels(), t->width(), t->height(), 4);
  }
  // This filter needs the complete chain down to 1 by 1, which UploadLevels provides; with a level
  // missing the texture would sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // UI shapes and the font atlas must not bleed across their edges.
  const bool clamp = t->name() == "FontAtlas" || t->name().starts_with("ui/");
  const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (anisotropy_ && !clamp) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  t->ReleasePixels();  // the driver holds the image now
  it->second = id;
  memory_.Hold(GpuMemoryTally::kTexture, t->id(), TextureBytes(*t));
  return id;
}

void GlBackend::UploadLevels(const std::vector<uint8_t>& image, int w, int h, int channels) {
  const GLint inner = channels == 1 ? GL_R8 : GL_RGBA8;
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, inner, w, h, 0, format, GL_UNSIGNED_BYTE, image.data());
  std::vector<uint8_t> level;
  const std::vector<uint8_t>* above = &image;
  // HalveImage leaves the halved size in w and h, which the upload and the loop test then use. An
  // 8 by 2 image gets levels 1 to 3 of 4 by 1, 2 by 1 and 1 by 1. From the second round above
  // points at level itself, which is replaced only after it has been read.
  for (int i = 1; w > 1 || h > 1; ++i, above = &level) {
    level = HalveImage(*above, w, h, channels);
    glTexImage2D(GL_TEXTURE_2D, i, inner, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
  }
}

// Points the bound vertex array's matrix attributes at instance number first. GL 3.3 has no draw
// call with a base instance, so the start goes into the pointers: first = 3 begins at byte 3 * 64
// = 192, with the columns 16 bytes apart.
void GlBackend::PointInstances(uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = static_cast<size_t>(first) * sizeof(Matrix4);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                          (void*)(base + c * sizeof(Vector4)));
}

// Draws the items in the order given, one GL call each, with prog already in use. Without
// withMaterial the material and texture of an item are not read, which suits the depth-only shadow
// pass.
void GlBackend::DrawItems(const FramePacket& p, const std::vector<DrawItem>& items, Program& prog,
                          bool withMaterial) {
  for (const DrawItem& d : items) {
    // Right for batched geometry, and for a mesh with ranges, where indexCount is their total. A
    // whole mesh takes the count of its own index buffer below.
    GLsizei count = static_cast<GLsizei>(d.indexCount);
    // A byte offset into the bound index buffer: firstIndex 300 starts at byte 1200.
    const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(d.firstIndex) * 4);
    if (d.mesh) {
      GpuMesh& g = MeshFor(*d.mesh);
      glBindVertexArray(g.vao);
      if (d.rangeCount == 0) count = g.indexCount;
      offset = nullptr;
    } else {
      glBindVertexArray(streamVao_);  // colours and tiling are already in the vertices
    }
    // Has to follow the binding of the vertex array, since the pointers are stored in whichever
    // one is bound.
    PointInstances(d.firstInstance);
    if (withMaterial) {
      const Material& m = *d.material;
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
      // Batched vertices already carry the material's values, so the uniforms are neutral for
      // them; otherwise the colour would be multiplied in twice.
      prog.Set("uColor", d.mesh ? m.color : Color{1, 1, 1, 1});
      prog.Set("uEmissive", m.emissive ? 1 : 0);
      prog.Set("uEmission", d.mesh ? m.emission : 1.0f);
      prog.Set("uTexScale", d.mesh ? m.textureScale : Vector2{1, 1});
      prog.Set("uNearFade", m.fadeNearCamera);
      // Counted with materials only, so a mesh that also casts a shadow is not counted twice.
      stats_.triangles += static_cast<int64_t>(count / 3) * d.instanceCount;
      stats_.instances += static_cast<int>(d.instanceCount);
    }
    if (d.mesh && d.rangeCount > 0) {
      // Parts of a static batch: its ranges in one call (batches are single instances).
      rangeCounts_.clear();
      rangeOffsets_.clear();
      for (uint32_t i = 0; i < d.rangeCount; ++i) {
        const IndexRange& r = p.indexRanges[d.firstRange + i];
        rangeCounts_.push_back(static_cast<GLsizei>(r.count));
        rangeOffsets_.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * 4));
      }
      // A draw without instancing reads per-instance attributes from their first element, so the
      // matrix set by PointInstances applies to all the ranges. They count as one draw call.
      glMultiDrawElements(GL_TRIANGLES, rangeCounts_.data(), GL_UNSIGNED_INT, rangeOffsets_.data(),
                          static_cast<GLsizei>(d.rangeCount));
    } else {
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset,
                              static_cast<GLsizei>(d.instanceCount));
    }
    ++stats_.drawCalls;
  }
}

void GlBackend::UploadBatches(const FramePacket& p) {
  if (p.batchVertices.empty()) return;
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  const size_t vbytes = p.batchVertices.size() * sizeof(Vertex);
  if (vbytes > streamVertexCapacity_) {
    // Twice the need leaves room to grow: a frame with 100 KB of vertices makes a 200 KB buffer,
    // and later frames reuse it until one needs more than that.
    streamVertexCapacity_ = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertexCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), p.batchVertices.data());
  // GL_ELEMENT_ARRAY_BUFFER means the buffer of the bound vertex array, so binding streamVao_
  // makes streamIbo_ the target of the uploads below.
  glBindVertexArray(streamVao_);
  const size_t ibytes = p.batchIndices.size() * sizeof(uint32_t);
  if (ibytes > streamIndexCapacity_) {
    streamIndexCapacity_ = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndexCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes),
                  p.batchIndices.data());
  glBindVertexArray(0);
}

// Fills the depth map from the light's view. Submit has uploaded the instances and batches and
// sized the map before this, and binds the scene's framebuffer and viewport again after it.
void GlBackend::ShadowPass(const FramePacket& p) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Both sides of a triangle cast, so open or thin meshes throw a shadow whichever way they face
  // the sun.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so that a lit surface does
  // not shadow itself through rounding.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(shadow_.id);
  shadow_.Set("uLightViewProj", p.lightViewProjection);
  DrawItems(p, p.shadowCasters, shadow_, false);
  stats_.shadowDrawCalls = static_cast<int>(p.shadowCasters.size());
  stats_.passes |= kPassShadow;
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::SkyPass(const FramePacket& p, bool toneMapped) {
  // Drawn after the opaque meshes at the far plane, so only pixels nothing covers are shaded.
  const EnvironmentSettings& e = p.environment;
  glEnable(GL_DEPTH_TEST);
  // The sky lies at the depth the buffer was cleared to, and the usual GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id);
  sky_.Set("uInvViewProj", glm::inverse(p.viewProjection));
  sky_.Set("uTop", Rgb(e.skyTop));
  sky_.Set("uHorizon", Rgb(e.skyHorizon));
  sky_.Set("uGround", Rgb(e.ground));
  sky_.Set("uSunDir", p.lightDirection);
  // Without a light the sun turns black, while the gradient is still drawn.
  sky_.Set("uSunColor", p.hasLight ? Rgb(p.lightColor) : Vector3(0));
  sky_.Set("uToneMap", toneMapped ? 1 : 0);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthFunc(GL_LESS);
  // glClear skips the depth buffer while writing is off, and ShadowPass clears before it sets the
  // mask, so the passes that turn writing off turn it on again.
  glDepthMask(GL_TRUE);
}

// Draws into the framebuffer and viewport Submit has bound: opaque meshes first, the sky where
// they left gaps, then the transparent ones over both. toneMapped is true when the target is not
// the half-float one, so the shaders apply the curve.
void GlBackend::ScenePass(const FramePacket& p, bool toneMapped) {
  const EnvironmentSettings& e = p.environment;
  glClearColor(p.clearColor.r, p.clearColor.g, p.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our left-handed view turns outward-facing triangles clockwise
  // The packet's wish is not enough: with no casters, or with a map that could not be made,
  // ShadowPass did not run and the map holds nothing of this frame.
  const bool shadows = p.shadows && shadowsDrawn_;
  uint32_t switches =
      (shadows ? gl::kShadows : 0) | (toneMapped ? gl::kToneMapped : 0) | (e.fog ? gl::kFog : 0);
  // Added only together with shadows, so a frame without them does not ask for one more variant
  // that would look the same.
  if (shadows && p.quality.softShadows) switches |= gl::kSoftShadows;
  if (!p.quality.pixelLighting) switches |= gl::kVertexLighting;
  Program* mesh = mesh_.Get(switches);
  // The target is cleared by now, so without the program the view shows the clear colour, without
  // meshes or sky.
  if (!mesh) return;
  glUseProgram(mesh->id);
  mesh->Set("uViewProj", p.viewProjection);
  mesh->Set("uLightViewProj", p.lightViewProjection);
  mesh->Set("uTexture", 0);
  mesh->Set("uShadowMap", 1);
  mesh->Set("uLit", p.hasLight ? 1 : 0);
  mesh->Set("uLightDir", p.lightDirection);
  mesh->Set("uLightColor", Rgb(p.lightColor) * p.lightIntensity);
  mesh->Set("uShadowStrength", p.shadowStrength);
  mesh->Set("uAmbientSky", Rgb(e.ambientSky));
  mesh->Set("uAmbientGround", Rgb(e.ambientGround));
  mesh->Set("uCameraPos", p.cameraPosition);
  mesh->Set("uFogColor", Rgb(e.fogColor));
  mesh->Set("uFogRange", Vector2{e.fogStart, e.fogEnd});
  // The shadow map stays on unit 1 for the whole pass, while DrawItems changes the material
  // textures on unit 0.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glDisable(GL_BLEND);
  DrawItems(p, p.opaque, *mesh, true);
  if (p.clearToSky) SkyPass(p, toneMapped);
  if (!p.transparent.empty()) {
    // SkyPass leaves its own program in use and culling off, so both are set again before the
    // transparent meshes.
    glUseProgram(mesh->id);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against depth but do not write it, so one drawn early does
    // not cut out another behind it.
    glDepthMask(GL_FALSE);
    DrawItems(p, p.transparent, *mesh, true);
    glDepthMask(GL_TRUE);
  }
  stats_.meshDrawCalls = static_cast<int>(p.opaque.size() + p.transparent.size());
  stats_.passes |= kPassScene;
  // ParticlePass binds its textures without choosing a unit and relies on unit 0 being active.
  glActiveTexture(GL_TEXTURE0);
}

// Draws billboards over the finished meshes. The depth test is still on from ScenePass, so nearer
// geometry hides particles, but they write no depth and do not cut into each other.
void GlBackend::ParticlePass(const FramePacket& p, bool toneMapped) {
  if (p.particleBatches.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const size_t bytes = p.particles.size() * sizeof(ParticleVertex);
  if (bytes > particleCapacity_) {
    particleCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.particles.data());
  glUseProgram(particle_.id);
  particle_.Set("uViewProj", p.viewProjection);
  // Camera right and up in world space are the first two rows of the view rotation.
  particle_.Set("uCamRight", Vector3{p.view[0][0], p.view[1][0], p.view[2][0]});
  particle_.Set("uCamUp", Vector3{p.view[0][1], p.view[1][1], p.view[2][1]});
  particle_.Set("uTexture", 0);
  particle_.Set("uToneMap", toneMapped ? 1 : 0);
  glBindVertexArray(particleVao_);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const ParticleBatch& b : p.particleBatches) {
    const bool additive = b.blend == ParticleBlend::Additive;
    // Additive batches leave what is behind them whole and add to it, so their own order does not
    // matter; alpha batches cover what is there and depend on the packet's order.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    particle_.Set("uGain", additive ? kAdditiveParticleGain : 1.0f);
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    const GLsizei ps = sizeof(ParticleVertex);
    // The batch's start goes into the pointers, as in PointInstances, since a draw call cannot
    // skip instances here.
    const size_t base = static_cast<size_t>(b.first) * ps;
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, position)));
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, size)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, spin)));
    // A strip of four corners for each particle, b.count of them in one call.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
  }
  stats_.particleDrawCalls = static_cast<int>(p.particleBatches.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the batches in the packet's order, which is the painting order, with the depth test off.
// It goes to whatever BindWindow chose, after the post chain.
void GlBackend::UiPass(const FramePacket& p) {
  if (p.uiBatches.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that it adds up as coverage: 0.5 over an empty 0 gives 0.5,
  // where the colour factors would make it 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const size_t bytes = p.uiVertices.size() * sizeof(UiVertex);
  if (bytes > uiCapacity_) {
    uiCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.uiVertices.data());
  glBindVertexArray(uiVao_);
  glActiveTexture(GL_TEXTURE0);
  Program* bound = nullptr;
  for (const UiBatch& b : p.uiBatches) {
    Program* ui = ui_.Get(b.allShapes ? gl::kAllShapes : 0);
    if (!ui) continue;
    // Uniforms stay with their program, so they are set when the variant changes and not for each
    // batch.
    if (ui != bound) {
      bound = ui;
      glUseProgram(ui->id);
      // The frame's size and not the window's: on a turned window the UI is laid out in the
      // landscape image.
      ui->Set("uViewport", Vector2{static_cast<float>(p.width), static_cast<float>(p.height)});
      ui->Set("uTexture", 0);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
  }
  stats_.uiDrawCalls = static_cast<int>(p.uiBatches.size());
  stats_.passes |= kPassUi;
  glDisable(GL_BLEND);
}

// One triangle over the whole viewport with source on unit 0, for the bloom steps. The caller has
// bound the framebuffer, viewport and blending. uTexel is the step between source pixels, so for a
// 640-wide source it is 1/640 across.
void GlBackend::FullScreen(Program& prog, GLuint source, int sourceW, int sourceH) {
  glUseProgram(prog.id);
  prog.Set("uSource", 0);
  prog.Set("uTexel",
           Vector2{1.0f / static_cast<float>(sourceW), 1.0f / static_cast<float>(sourceH)});
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.postDrawCalls;
}

// Makes the glow from hdr_ and returns the texture that holds it, or 0 when not even the first
// level could be made; CompositePass then picks its variant without bloom. It changes framebuffer
// and viewport, so the caller binds its own target afterwards.
GLuint GlBackend::BloomPass(int levels) {
  levels = std::min(levels, kMaxBloomLevels);
  int w = hdr_.width, h = hdr_.height, made = 0;
  for (int i = 0; i < levels; ++i) {
    // Each level is half the one before: a scene of 1280 by 720 gives 640 by 360, 320 by 180 and
    // 160 by 90. A level that cannot be made ends the chain, and the shorter one is used.
    w = std::max(1, w / 2), h = std::max(1, h / 2);
    if (!bloom_[i].Ensure(w, h, GL_RGBA16F, false)) break;
    made = i + 1;
  }
  if (made == 0) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Down: bright pass from the scene, then halvings.
  for (int i = 0; i < made; ++i) {
    // The first step reads the scene through the bright pass, the later ones read the level above
    // them.
    const Target& src = i == 0 ? hdr_ : bloom_[i - 1];
    glBindFramebuffer(GL_FRAMEBUFFER, bloom_[i].fbo);
    glViewport(0, 0, bloom_[i].width, bloom_[i].height);
    FullScreen(i == 0 ? bright_ : down_, src.color, src.width, src.height);
  }
  // Up: each smaller level added onto the next larger one.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  // With four levels this adds 3 onto 2, 2 onto 1 and 1 onto 0, so the wide glow of the small
  // levels gathers in level 0.
  for (int i = made - 1; i > 0; --i) {
    glBindFramebuffer(GL_FRAMEBUFFER, bloom_[i - 1].fbo);
    glViewport(0, 0, bloom_[i - 1].width, bloom_[i - 1].height);
    FullScreen(up_, bloom_[i].color, bloom_[i].width, bloom_[i].height);
  }
  glDisable(GL_BLEND);
  stats_.passes |= kPassBloom;
  return bloom_[0].color;
}

// Reads turning_, so Submit must have settled that for the frame before the first call.
void GlBackend::BindWindow(const FramePacket& p) {
  glBindFramebuffer(GL_FRAMEBUFFER, turning_ ? turned_.fbo : 0);
  glViewport(0, 0, p.width, p.height);
}

// Comes last, after the UI, so that the UI is turned along with the scene. The viewport is the
// real window here: a frame of 1600 by 900 fills one of 900 by 1600.
void GlBackend::TurnedOutputPass() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW_, windowH_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(turn_.id);
  turn_.Set("uImage", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, turned_.color);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.postDrawCalls;
}

// Joins scene and bloom into the framebuffer the caller has bound, FXAA's input or the window.
// Tone curve, bloom and blur are chosen as one shader variant, so a frame does not pay for those
// it lacks.
void GlBackend::CompositePass(const FramePacket& p, GLuint scene, bool toneMap, GLuint bloom) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const uint32_t switches =
      (toneMap ? gl::kToneMapped : 0) | (bloom ? gl::kBloom : 0) | (p.radialBlur ? gl::kBlur : 0);
  Program* composite = composite_.Get(switches);
  if (!composite) return;
  glUseProgram(composite->id);
  composite->Set("uScene", 0);
  composite->Set("uBloom", 1);
  composite->Set("uBloomStrength", kBloomStrength);
  composite->Set("uBlurSamples", p.blurSamples);
  // The centre is given from the top-left; texture space starts at the bottom.
  composite->Set("uBlurCenter", Vector2{p.blurCenter.x, 1 - p.blurCenter.y});
  composite->Set("uBlurStrength", p.blurStrength);
  glActiveTexture(GL_TEXTURE1);
  // With no bloom this is 0 and clears the unit; the variant chosen above then has its bloom
  // switch off.
  glBindTexture(GL_TEXTURE_2D, bloom);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.postDrawCalls;
  if (toneMap) stats_.passes |= kPassToneMap;
  if (p.radialBlur) stats_.passes |= kPassRadialBlur;
}

void GlBackend::UpscalePass(const FramePacket& p, const Target& scene) {
  // Unfiltered: each pixel of the view becomes a block of whole pixels, so facets keep crisp
  // edges and their own colours, and the stretch costs half a filtered one. A shader of our own,
  // as fast as a framebuffer blit: a software rasterizer compiles its blit shader anew in every
  // process, on the first frame (about 40 ms of the start), where ours comes from its cache.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // the scene's last draw may have left back or front faces culled
  glUseProgram(upscale_.id);
  upscale_.Set("uImage", 0);
  // From window pixels to view pixels: a view 960 wide in a frame of 1920 gives 0.5, so one view
  // pixel covers two across.
  upscale_.Set("uScale", Vector2{static_cast<float>(scene.width) / static_cast<float>(p.width),
                                 static_cast<float>(scene.height) / static_cast<float>(p.height)});
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.color);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.postDrawCalls;
}

// Smooths edges from image into the bound framebuffer. w and h must be the size of image, because
// uTexel is the distance to its neighbouring pixels.
void GlBackend::FxaaPass(GLuint image, int w, int h) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // straight after the scene, whose last draw may leave culling on
  glUseProgram(fxaa_.id);
  fxaa_.Set("uImage", 0);
  fxaa_.Set("uTexel", Vector2{1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)});
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, image);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.postDrawCalls;
  stats_.passes |= kPassFxaa;
}

// Draws one planned frame. Uploads come before the passes that read them, the shadow map before
// the scene that samples it, the post chain before the UI, and turning at the end. The statistics
// start from zero and the passes fill them in as they run.
void GlBackend::Submit(const FramePacket& p) {
  stats_ = RenderStats{};
  FreeDestroyed();
  if (p.hasCamera) {
    // The comparison is with the last frame that had a 3D view, so a menu shown in between does
    // not throw the targets away.
    if (drewScene_ && !(p.quality == lastQuality_)) FreePresetTargets();
    lastQuality_ = p.quality, drewScene_ = true;
  }
  // A portrait window shows the landscape frame turned; everything draws into turned_ first.
  turning_ = windowH_ > windowW_ && p.width >= p.height &&
             turned_.Ensure(p.width, p.height, GL_RGBA8, true);
  // A turned frame ends up in the window at the window's own size, and that is what ReadPixels has
  // to read.
  lastW_ = turning_ ? windowW_ : p.width, lastH_ = turning_ ? windowH_ : p.height;
  // Without a 3D view there is only the UI on black, drawn straight to the output with no post
  // chain.
  if (!p.hasCamera) {
    BindWindow(p);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UiPass(p);
    if (turning_) TurnedOutputPass();
    glBindVertexArray(0);
    TallyTargetsAndStreams();
    return;
  }

  // One upload serves both the shadow pass and the scene; their items pick matrices by
  // firstInstance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = p.instances.size() * sizeof(Matrix4);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  if (bytes)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.instances.data());
  UploadBatches(p);
  const bool shadows =
      p.shadows && !p.shadowCasters.empty() && EnsureShadowMap(p.quality.shadowMapSize);
  // Written every frame with a camera, so ScenePass does not sample a map left over from an
  // earlier one.
  shadowsDrawn_ = shadows;
  if (shadows) ShadowPass(p);

  // The scene's target: half-float when the preset asks and the driver can; an 8-bit image
  // when a full-screen pass still follows (or the view is drawn smaller); else the window.
  const int sw = p.quality.Scaled(p.width), sh = p.quality.Scaled(p.height);
  // Scaled may return the full size, and then no stretching is needed.
  const bool scaled = sw != p.width || sh != p.height;
  bool hdr = p.quality.hdr && !hdrFailed_;
  // hdrFailed_ makes this a single attempt, so the message is logged once and later frames go on
  // without the half-float target.
  if (hdr && !hdr_.Ensure(sw, sh, GL_RGBA16F, true)) {
    Log::Error("No half-float render target here; the scene is tone mapped as it is drawn");
    hdrFailed_ = true, hdr = false;
  }
  // Made at the frame's full size, since FXAA works on the stretched image. If it cannot be made,
  // the frame goes without FXAA.
  const bool fxaa = p.quality.fxaa && ldr_.Ensure(p.width, p.height, GL_RGBA8, false);
  // A view drawn smaller needs a full-screen pass even without effects, because something has to
  // stretch it.
  const bool composite = hdr || p.radialBlur || scaled;
  const Target* scene = hdr ? &hdr_ : nullptr;
  // If this image cannot be made, scene stays null: the view is drawn straight to the window at
  // full size and the passes that would read it are skipped.
  if (!hdr && (composite || fxaa) && ldrScene_.Ensure(sw, sh, GL_RGBA8, true)) scene = &ldrScene_;
  if (scene) {
    glBindFramebuffer(GL_FRAMEBUFFER, scene->fbo);
    glViewport(0, 0, scene->width, scene->height);
  } else {
    BindWindow(p);
  }
  ScenePass(p, !hdr);
  ParticlePass(p, !hdr);

  if (scene) {
    GLuint image = scene->color;
    if (composite) {
      // Before the output is bound, because BloomPass binds framebuffers and viewports of its own.
      const GLuint bloom = hdr && p.quality.bloomLevels > 0 ? BloomPass(p.quality.bloomLevels) : 0;
      if (fxaa) {
        glBindFramebuffer(GL_FRAMEBUFFER, ldr_.fbo);
        glViewport(0, 0, p.width, p.height);
      } else {
        BindWindow(p);
      }
      // With neither tone curve nor blur to apply, and no FXAA to feed, what remains is plain
      // stretching, which the cheaper pass does.
      if (!hdr && !p.radialBlur && !fxaa)
        UpscalePass(p, *scene);
      else
        CompositePass(p, scene->color, hdr, bloom);
      if (scene->width != p.width || scene->height != p.height) stats_.passes |= kPassUpscale;
      // FXAA now reads the composite's output. Without a composite it reads the scene image
      // itself, which then has the frame's size because nothing was scaled.
      image = ldr_.color;
    }
    if (fxaa) {
      BindWindow(p);
      FxaaPass(image, p.width, p.height);
    }
  }
  // The UI is drawn at full size over the finished picture, so it is not tone mapped, blurred or
  // scaled with the scene.
  BindWindow(p);
  UiPass(p);
  if (turning_) TurnedOutputPass();
  // With no vertex array bound, an index buffer bound before the next frame cannot end up in one
  // of ours.
  glBindVertexArray(0);
  TallyTargetsAndStreams();
}

// Copies the window's picture as RGBA rows from the top down. It reads what framebuffer 0 holds at
// the moment, so it belongs after Submit and before the buffers are swapped. False until a frame
// was drawn.
bool GlBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
  if (lastW_ <= 0 || lastH_ <= 0) return false;
  width = lastW_, height = lastH_;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows start at the bottom.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in; an odd middle row stays. A height of 5 swaps 0 with 4 and 1
  // with 3.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[y * row];
    uint8_t* b = &rgba[(height - 1 - y) * row];
    std::copy(a, a + row, tmp.begin());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
  // Blending can leave alpha below full in the window, but a picture of it should be opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace

// Builds the shaders with the ES header and draws nothing with them. It needs a current context
// whose compiler accepts that header, and stops at the first failure, with the driver's message in
// error.
bool CheckGlslEsShaders(std::string& error) {
  const std::pair<const char*, const char*> programs[] = {{gl::kMeshVs, gl::kMeshFs},
                                                          {gl::kShadowVs, gl::kShadowFs},
                                                          {gl::kFullscreenVs, gl::kSkyFs},
                                                          {gl::kFullscreenVs, gl::kBrightFs},
                                                          {gl::kFullscreenVs, gl::kDownFs},
                                                          {gl::kFullscreenVs, gl::kUpFs},
                                                          {gl::kFullscreenVs, gl::kCompositeFs},
                                                          {gl::kFullscreenVs, gl::kFxaaFs},
                                                          {gl::kFullscreenVs, gl::kTurnFs},
                                                          {gl::kParticleVs, gl::kParticleFs},
                                                          {gl::kUiVs, gl::kUiFs}};
  // Each program with every switch off and on: the variants a frame can ask for.
  for (auto [vs, fs] : programs)
    for (uint32_t switches : {0u, ~0u, gl::kShadows | gl::kFog}) {
      // ~0u turns on the known switches together, since SwitchDefines looks only at the bits it
      // lists.
      Program p;
      const bool ok = p.Build(vs, fs, error, gl::kEsHeader, switches);
      // Before ok is looked at, because a program that failed to link still has an id to delete.
      if (p.id) glDeleteProgram(p.id);
      if (!ok) return false;
    }
  return true;
}

// Needs a current GL context. When Init fails, the backend is destroyed on return, which frees
// what had been made, and error says why.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace engine
