#pragma once
// Everything a backend needs to draw one frame, planned on the CPU by the Renderer: the view,
// the light and its shadow view, the mesh draws (each one draw call of one or more instances),
// particle billboards and the UI geometry. Pointers stay valid until the next frame is planned.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Texture.h"

namespace engine {

// A run of a mesh's indices.
struct IndexRange {
  uint32_t first = 0, count = 0;
};

struct DrawItem {
  const Mesh* mesh = nullptr;  // null: a range of the frame's batched geometry
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // the material's main texture, or white
  uint32_t firstInstance = 0;        // into FramePacket::instances
  uint32_t instanceCount = 1;
  // Without a mesh: into FramePacket::batchIndices. With one and ranges: the ranges' indices in
  // all (only the parts of a static batch that the view sees, in one call).
  uint32_t firstIndex = 0, indexCount = 0;
  uint32_t firstRange = 0, rangeCount = 0;  // into FramePacket::indexRanges; none: the whole mesh
  uint32_t triangleCount() const {
    return mesh && rangeCount == 0 ? static_cast<uint32_t>(mesh->triangleCount()) : indexCount / 3;
  }
};

struct ParticleVertex {
  Vector3 position{0};  // world
  float size = 1;
  Color color;
  float spin = 0;  // degrees
};

struct ParticleBatch {
  const Texture* texture = nullptr;
  ParticleBlend blend = ParticleBlend::Alpha;
  uint32_t first = 0, count = 0;  // into FramePacket::particles
};

struct UiVertex {
  Vector2 position{0};  // window pixels, y down
  Vector2 uv{0};
  Color color;
  Vector2 local{0};      // 0..1 across the outline (past it where a shadow's fade reaches)
  float radialFill = 2;  // >= 1: no radial cut
  // Outline: UiShape as a number (0: none), corner radius or ring thickness and edge softness in
  // window pixels; `size` is the outline's size in window pixels (unfilled).
  Vector4 shape{0};
  Vector2 size{0};
};

struct UiBatch {
  const Texture* texture = nullptr;
  uint32_t first = 0, count = 0;  // vertices, six per quad
  // Triangles, stars or radial fills inside: the UI shader's full variant. The others go without
  // their cost, which a software rasterizer would pay on every UI pixel.
  bool allShapes = false;
};

struct FramePacket {
  int width = 1, height = 1;
  bool hasCamera = false;
  Matrix4 view{1}, projection{1}, viewProjection{1};
  Vector3 cameraPosition{0};
  Color clearColor{0, 0, 0, 1};
  bool clearToSky = true;
  EnvironmentSettings environment;

  bool hasLight = false;
  Vector3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor{1, 1, 1, 1};
  float lightIntensity = 1;
  bool shadows = false;
  float shadowStrength = 0.7f;
  Matrix4 lightViewProjection{1};

  std::vector<Matrix4> instances;
  // Small moving meshes baked into world space this frame, grouped by what their draws share
  // (texture, lighting, blending), with material colours in the vertices.
  std::vector<Vertex> batchVertices;
  std::vector<uint32_t> batchIndices;
  std::vector<IndexRange> indexRanges;
  std::vector<DrawItem> opaque, transparent, shadowCasters;
  std::vector<ParticleVertex> particles;
  std::vector<ParticleBatch> particleBatches;
  std::vector<UiVertex> uiVertices;
  std::vector<UiBatch> uiBatches;

  bool radialBlur = false;
  float blurStrength = 0;
  Vector2 blurCenter{0.5f, 0.5f};
  int blurSamples = 8;

  // The passes and sizes of the chosen preset.
  QualityPreset quality;

  // Planning figures.
  int renderersConsidered = 0, renderersVisible = 0, staticBatchesVisible = 0;

  void Clear();
};

// What a backend issued for a frame.
struct RenderStats {
  int drawCalls = 0;  // all of them
  int meshDrawCalls = 0, shadowDrawCalls = 0, particleDrawCalls = 0, uiDrawCalls = 0;
  int postDrawCalls = 0;  // full-screen passes: bloom, composite, FXAA
  uint32_t passes = 0;    // RenderPass bits
  bool Ran(RenderPass pass) const { return (passes & pass) != 0; }
  int instances = 0;
  int64_t triangles = 0;  // of the main view
  // The draw calls and passes a backend issues for `packet` (sky, shadow, meshes, particles,
  // bloom, composite, FXAA, UI).
  static RenderStats Planned(const FramePacket& packet);
};

// The passes the frame's preset asks for (RenderPass bits); a backend that cannot run one (no
// float target) reports what it really ran.
uint32_t PlannedPasses(const FramePacket& packet);

}  // namespace engine
