#pragma once
// Plans a frame on the CPU and hands it to a backend: picks the camera, culls renderers against
// its frustum, merges static renderers into batches by material and map cell (rebuilt when one
// joins, leaves or changes) and draws of each only the smaller cells in sight, bakes small moving
// meshes (robot and character parts, props) into world space each frame in one draw per texture and
// lighting, instances the large ones by mesh and material, gathers shadow casters (all baked ones
// in one draw), particle billboards (one draw per texture and blend) and the UI drawn on top.
// Steady frames allocate nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticCells.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Frustum;
class MeshRenderer;
class ParticleSystem;

class Renderer {
 public:
  using UiSource = std::function<void(UiDrawList& out, int width, int height)>;
  static constexpr float kStaticCellSize = 320;  // metres: larger cells, fewer draw calls
  // Within a batch its triangles are kept by smaller cells, culled one by one: the view and the
  // shadow map draw only the cells they see, in one call per batch.
  static constexpr float kStaticCullCellSize = 60;
  // Moving meshes up to this many vertices are baked per frame; larger ones are instanced.
  static constexpr size_t kBakedVertexLimit = 1024;

  explicit Renderer(std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>());

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  // Fills the UI draw list each frame (the UI system); none: no UI.
  void SetUiSource(UiSource source) { uiSource_ = std::move(source); }

  // The preset from the next frame on (High until told).
  void SetQuality(RenderQuality quality);
  RenderQuality quality() const { return quality_; }

  // Plans and submits one frame at `width` x `height` pixels.
  void RenderFrame(int width, int height);
  void Plan(int width, int height);  // only the planning (tests, benchmarks)
  const FramePacket& packet() const { return packet_; }
  const RenderStats& stats() const { return backend_->stats(); }
  int staticBatchCount() const { return static_cast<int>(statics_.size()); }

  // The scene went away: static batches are dropped (rebuilt from the next scene's renderers).
  void SceneUnloaded();

 private:
  struct StaticBatch {
    MeshRef mesh;
    MaterialRef material;
    Bounds bounds;
    bool castShadows;
    std::vector<StaticCell> cells;  // in index order
  };
  struct Pending {
    const MeshRenderer* renderer;
    Matrix4 matrix;
  };
  // A small moving mesh baked this frame, with what its draw shares with others.
  struct Baked {
    const MeshRenderer* renderer;
    Matrix4 matrix;
    const Texture* texture;
    bool emissive, transparent, inView, caster;
    uint32_t baseVertex;
  };
  void RebuildStatics();
  // The draw of the batch's cells that `frustum` sees (false: none); with `nearestFirst`, in
  // order of their distance from the camera, so hidden pixels fail the depth test early.
  bool CellsSeen(const StaticBatch& b, const Frustum& frustum, bool nearestFirst, DrawItem& item);
  uint64_t StaticSignature() const;
  void PlanView(Camera& camera);
  void PlanShadows(const Camera& camera);
  void PlanParticles();
  void PlanBaked();
  void Bake(Baked& b);
  void AppendParticles(const ParticleSystem& ps);
  void EmitGroups(std::vector<Pending>& items, std::vector<DrawItem>& out, bool splitTransparent);
  static const Texture* TextureOf(const Material& m);

  std::unique_ptr<RenderBackend> backend_;
  RenderQuality quality_ = RenderQuality::High;
  QualityPreset preset_ = QualityPreset::For(RenderQuality::High);
  UiSource uiSource_;
  FramePacket packet_;
  UiDrawList ui_;
  UiGeometry uiGeometry_;
  std::vector<StaticBatch> statics_;
  uint64_t staticVersion_ = 0, staticSignature_ = 0;
  std::vector<Pending> visible_, casters_;
  std::vector<Baked> baked_;
  std::vector<const ParticleSystem*> particleOrder_;
  std::vector<std::pair<float, uint32_t>> staticOrder_;  // (squared distance, batch)
  std::vector<std::pair<float, uint32_t>> cellOrder_;    // (squared distance, cell)
};

}  // namespace engine
