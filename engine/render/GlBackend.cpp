// Implements RenderBackend over OpenGL 3.3 core (libepoxy). Frame: shadow map (depth only, from
// the sun), opaque meshes (instanced), the sky behind them, transparent meshes, particles, the
// radial blur when on (the scene goes through an offscreen target), then the UI in window pixels.
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"

namespace engine {
namespace {

constexpr int kShadowSize = 2048;

GLuint Compile(GLenum type, const char* body, std::string& error,
               const char* header = gl::kDesktopHeader) {
  GLuint s = glCreateShader(type);
  const char* parts[2] = {header, body};
  glShaderSource(s, 2, parts, nullptr);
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

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  bool Build(const char* vs, const char* fs, std::string& error,
             const char* header = gl::kDesktopHeader) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error, header);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error, header);
    if (!f) return glDeleteShader(v), false;
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      error = std::string("shader link failed: ") + log;
      return false;
    }
    return true;
  }
  GLint U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    uniforms.emplace(name, loc);
    return loc;
  }
  void Set(const char* n, int v) { glUniform1i(U(n), v); }
  void Set(const char* n, float v) { glUniform1f(U(n), v); }
  void Set(const char* n, Vector2 v) { glUniform2f(U(n), v.x, v.y); }
  void Set(const char* n, Vector3 v) { glUniform3f(U(n), v.x, v.y, v.z); }
  void Set(const char* n, Color c) { glUniform4f(U(n), c.r, c.g, c.b, c.a); }
  void Set(const char* n, const Matrix4& m) {
    glUniformMatrix4fv(U(n), 1, GL_FALSE, glm::value_ptr(m));
  }
};

Vector3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

class GlBackend : public RenderBackend {
 public:
  ~GlBackend() override;
  bool Init(std::string& error);
  const char* name() const override { return "gl33"; }
  void Submit(const FramePacket& p) override;
  bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
  void WaitForGpu() override { glFinish(); }

 private:
  GpuMesh& MeshFor(const Mesh& m);
  GLuint TextureFor(const Texture* t);
  void FreeDestroyed();
  void PointInstances(uint32_t first);
  void DrawItems(const std::vector<DrawItem>& items, Program& prog, bool withMaterial);
  void ShadowPass(const FramePacket& p);
  void ScenePass(const FramePacket& p);
  void SkyPass(const FramePacket& p);
  void ParticlePass(const FramePacket& p);
  void UiPass(const FramePacket& p);
  bool EnsureSceneTarget(int w, int h);

  Program mesh_, shadow_, sky_, blur_, particle_, ui_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GLuint> textures_;
  std::vector<uint64_t> dead_;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  size_t particleCapacity_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  size_t uiCapacity_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneW_ = 0, sceneH_ = 0;
  bool anisotropy_ = false;
  int lastW_ = 0, lastH_ = 0;
};

bool GlBackend::Init(std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  if (!mesh_.Build(gl::kMeshVs, gl::kMeshFs, error) ||
      !shadow_.Build(gl::kShadowVs, gl::kShadowFs, error) ||
      !sky_.Build(gl::kFullscreenVs, gl::kSkyFs, error) ||
      !blur_.Build(gl::kFullscreenVs, gl::kBlurFs, error) ||
      !particle_.Build(gl::kParticleVs, gl::kParticleFs, error) ||
      !ui_.Build(gl::kUiVs, gl::kUiFs, error))
    return false;
  // Anisotropic filtering is nearly free on a GPU but more than doubles the frame time of a
  // software rasterizer, so those go without it.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string rendererName = renderer ? renderer : "unknown";
  const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                        rendererName.find("softpipe") != std::string::npos ||
                        rendererName.find("SwiftShader") != std::string::npos;
  Log::Info("OpenGL renderer: " + rendererName);
  anisotropy_ = !software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                              epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"));
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);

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
  glBindVertexArray(0);

  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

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
  GLuint vaos[3] = {emptyVao_, particleVao_, uiVao_};
  glDeleteVertexArrays(3, vaos);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  if (sceneFbo_) {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
  }
  for (auto* p : {&mesh_, &shadow_, &sky_, &blur_, &particle_, &ui_})
    if (p->id) glDeleteProgram(p->id);
}

void GlBackend::FreeDestroyed() {
  dead_.clear();
  Mesh::TakeDestroyedIds(dead_);
  for (uint64_t id : dead_)
    if (auto it = meshes_.find(id); it != meshes_.end()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      meshes_.erase(it);
    }
  dead_.clear();
  Texture::TakeDestroyedIds(dead_);
  for (uint64_t id : dead_)
    if (auto it = textures_.find(id); it != textures_.end()) {
      glDeleteTextures(1, &it->second);
      textures_.erase(it);
    }
}

GpuMesh& GlBackend::MeshFor(const Mesh& m) {
  auto [it, fresh] = meshes_.try_emplace(m.id());
  GpuMesh& g = it->second;
  if (!fresh) return g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)),
               m.vertices().data(), GL_STATIC_DRAW);
  const GLsizei s = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s, (void*)offsetof(Vertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * 4),
               m.indices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribDivisor(4 + c, 1);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(m.indices().size());
  return g;
}

GLuint GlBackend::TextureFor(const Texture* t) {
  auto [it, fresh] = textures_.try_emplace(t->id());
  if (!fresh) return it->second;
  GLuint id;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // UI shapes and the font atlas must not bleed across their edges.
  const bool clamp = t->name() == "FontAtlas" || t->name().starts_with("ui/");
  const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (anisotropy_ && !clamp) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  it->second = id;
  return id;
}

void GlBackend::PointInstances(uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = static_cast<size_t>(first) * sizeof(Matrix4);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                          (void*)(base + c * sizeof(Vector4)));
}

void GlBackend::DrawItems(const std::vector<DrawItem>& items, Program& prog, bool withMaterial) {
  for (const DrawItem& d : items) {
    GpuMesh& g = MeshFor(*d.mesh);
    glBindVertexArray(g.vao);
    PointInstances(d.firstInstance);
    if (withMaterial) {
      const Material& m = *d.material;
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
      prog.Set("uColor", m.color);
      prog.Set("uEmissive", m.emissive ? 1 : 0);
      prog.Set("uTexScale", m.textureScale);
      stats_.triangles += static_cast<int64_t>(g.indexCount / 3) * d.instanceCount;
      stats_.instances += static_cast<int>(d.instanceCount);
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(d.instanceCount));
    ++stats_.drawCalls;
  }
}

void GlBackend::ShadowPass(const FramePacket& p) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(shadow_.id);
  shadow_.Set("uLightViewProj", p.lightViewProjection);
  DrawItems(p.shadowCasters, shadow_, false);
  stats_.shadowDrawCalls = static_cast<int>(p.shadowCasters.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::SkyPass(const FramePacket& p) {
  // Drawn after the opaque meshes at the far plane, so only pixels nothing covers are shaded.
  const EnvironmentSettings& e = p.environment;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id);
  sky_.Set("uInvViewProj", glm::inverse(p.viewProjection));
  sky_.Set("uTop", Rgb(e.skyTop));
  sky_.Set("uHorizon", Rgb(e.skyHorizon));
  sky_.Set("uGround", Rgb(e.ground));
  sky_.Set("uSunDir", p.lightDirection);
  sky_.Set("uSunColor", p.hasLight ? Rgb(p.lightColor) : Vector3(0));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void GlBackend::ScenePass(const FramePacket& p) {
  const EnvironmentSettings& e = p.environment;
  glClearColor(p.clearColor.r, p.clearColor.g, p.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our left-handed view turns outward-facing triangles clockwise
  glUseProgram(mesh_.id);
  mesh_.Set("uViewProj", p.viewProjection);
  mesh_.Set("uLightViewProj", p.lightViewProjection);
  mesh_.Set("uTexture", 0);
  mesh_.Set("uShadowMap", 1);
  mesh_.Set("uLit", p.hasLight ? 1 : 0);
  mesh_.Set("uShadows", p.shadows ? 1 : 0);
  mesh_.Set("uLightDir", p.lightDirection);
  mesh_.Set("uLightColor", Rgb(p.lightColor) * p.lightIntensity);
  mesh_.Set("uShadowStrength", p.shadowStrength);
  mesh_.Set("uAmbientSky", Rgb(e.ambientSky));
  mesh_.Set("uAmbientGround", Rgb(e.ambientGround));
  mesh_.Set("uCameraPos", p.cameraPosition);
  mesh_.Set("uFog", e.fog ? 1 : 0);
  mesh_.Set("uFogColor", Rgb(e.fogColor));
  mesh_.Set("uFogRange", Vector2{e.fogStart, e.fogEnd});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glDisable(GL_BLEND);
  DrawItems(p.opaque, mesh_, true);
  if (p.clearToSky) SkyPass(p);
  if (!p.transparent.empty()) {
    glUseProgram(mesh_.id);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(p.transparent, mesh_, true);
    glDepthMask(GL_TRUE);
  }
  stats_.meshDrawCalls = static_cast<int>(p.opaque.size() + p.transparent.size());
  glActiveTexture(GL_TEXTURE0);
}

void GlBackend::ParticlePass(const FramePacket& p) {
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
  glBindVertexArray(particleVao_);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const ParticleBatch& b : p.particleBatches) {
    if (b.blend == ParticleBlend::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    const GLsizei ps = sizeof(ParticleVertex);
    const size_t base = static_cast<size_t>(b.first) * ps;
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, position)));
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, size)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ps,
                          (void*)(base + offsetof(ParticleVertex, spin)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
  }
  stats_.particleDrawCalls = static_cast<int>(p.particleBatches.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::UiPass(const FramePacket& p) {
  if (p.uiBatches.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const size_t bytes = p.uiVertices.size() * sizeof(UiVertex);
  if (bytes > uiCapacity_) {
    uiCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.uiVertices.data());
  glUseProgram(ui_.id);
  ui_.Set("uViewport", Vector2{static_cast<float>(p.width), static_cast<float>(p.height)});
  ui_.Set("uTexture", 0);
  glBindVertexArray(uiVao_);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& b : p.uiBatches) {
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
  }
  stats_.uiDrawCalls = static_cast<int>(p.uiBatches.size());
  glDisable(GL_BLEND);
}

bool GlBackend::EnsureSceneTarget(int w, int h) {
  if (sceneFbo_ && sceneW_ == w && sceneH_ == h) return true;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  sceneW_ = w, sceneH_ = h;
  if (!ok) Log::Error("The offscreen target of the radial blur is incomplete; blur is skipped");
  return ok;
}

void GlBackend::Submit(const FramePacket& p) {
  stats_ = RenderStats{};
  FreeDestroyed();
  lastW_ = p.width, lastH_ = p.height;

  if (p.hasCamera) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = p.instances.size() * sizeof(Matrix4);
    if (bytes > instanceCapacity_) {
      instanceCapacity_ = bytes * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                   GL_STREAM_DRAW);
    }
    if (bytes)
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), p.instances.data());
    if (p.shadows && !p.shadowCasters.empty()) ShadowPass(p);
  }
  const bool blur = p.hasCamera && p.radialBlur && EnsureSceneTarget(p.width, p.height);
  glBindFramebuffer(GL_FRAMEBUFFER, blur ? sceneFbo_ : 0);
  glViewport(0, 0, p.width, p.height);
  if (p.hasCamera) {
    ScenePass(p);
    ParticlePass(p);
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (blur) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, p.width, p.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(blur_.id);
    blur_.Set("uScene", 0);
    // The centre is given from the top-left; texture space starts at the bottom.
    blur_.Set("uCenter", Vector2{p.blurCenter.x, 1 - p.blurCenter.y});
    blur_.Set("uStrength", p.blurStrength);
    blur_.Set("uSamples", p.blurSamples);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
  UiPass(p);
  glBindVertexArray(0);
}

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
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[y * row];
    uint8_t* b = &rgba[(height - 1 - y) * row];
    std::copy(a, a + row, tmp.begin());
    std::copy(b, b + row, a);
    std::copy(tmp.begin(), tmp.end(), b);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace

bool CheckGlslEsShaders(std::string& error) {
  const std::pair<const char*, const char*> programs[] = {
      {gl::kMeshVs, gl::kMeshFs},         {gl::kShadowVs, gl::kShadowFs},
      {gl::kFullscreenVs, gl::kSkyFs},    {gl::kFullscreenVs, gl::kBlurFs},
      {gl::kParticleVs, gl::kParticleFs}, {gl::kUiVs, gl::kUiFs}};
  for (auto [vs, fs] : programs) {
    Program p;
    const bool ok = p.Build(vs, fs, error, gl::kEsHeader);
    if (p.id) glDeleteProgram(p.id);
    if (!ok) return false;
  }
  return true;
}

std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace engine
