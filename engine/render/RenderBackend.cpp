/*
 * Works out, without touching a GPU, what a planned frame would cost one. Submit takes the planned
 * draw counts, then runs three tallies over the same packet, for objects, streaming buffers and
 * render targets. They share memory_, keyed by kind and id, and carry sizes over from earlier
 * frames, so the totals depend on the frames submitted before.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {
namespace {
// Render target slots, as the GL backend keeps them.
enum TargetSlot : uint64_t { kShadowMap, kHdrScene, kLdrScene, kFxaaInput, kFirstBloom };
constexpr int64_t kDepthBytes = 4;  // 24-bit depth is stored in 32 bits
}  // namespace

void NullBackend::Submit(const FramePacket& packet) {
  stats_ = RenderStats::Planned(packet);
  TallyObjects(packet);
  TallyStreams(packet);
  TallyTargets(packet);
}

void NullBackend::TallyObjects(const FramePacket& p) {
  dead_.clear();
  Mesh::TakeDestroyedIds(dead_);
  for (uint64_t id : dead_) memory_.Release(GpuMemoryTally::kMesh, id);
  // Cleared so that no mesh id is released as a texture below.
  dead_.clear();
  Texture::TakeDestroyedIds(dead_);
  for (uint64_t id : dead_) memory_.Release(GpuMemoryTally::kTexture, id);
  auto texture = [&](const Texture* t) {
    if (t && !memory_.Holds(GpuMemoryTally::kTexture, t->id()))
      memory_.Hold(GpuMemoryTally::kTexture, t->id(), TextureBytes(*t));
  };
  if (p.hasCamera) {
    for (const auto* list : {&p.opaque, &p.transparent, &p.shadowCasters})
      for (const DrawItem& d : *list) {
        // A shadow caster adds its mesh alone, since the depth pass here is counted without
        // textures.
        if (list != &p.shadowCasters) texture(d.texture);
        // Baked draws have no mesh; their geometry is counted with the streams.
        if (d.mesh && !memory_.Holds(GpuMemoryTally::kMesh, d.mesh->id()))
          memory_.Hold(GpuMemoryTally::kMesh, d.mesh->id(), MeshBytes(*d.mesh));
      }
    for (const ParticleBatch& b : p.particleBatches) texture(b.texture);
  }
  for (const UiBatch& b : p.uiBatches) texture(b.texture);
}

void NullBackend::TallyStreams(const FramePacket& p) {
  // Each streaming buffer grows to twice what a frame needs when that frame does not fit.
  const bool scene = p.hasCamera;
  const size_t bytes[5] = {
      scene ? p.instances.size() * sizeof(Matrix4) : 0,
      scene ? p.batchVertices.size() * sizeof(Vertex) : 0,
      scene ? p.batchIndices.size() * sizeof(uint32_t) : 0,
      scene && !p.particleBatches.empty() ? p.particles.size() * sizeof(ParticleVertex) : 0,
      p.uiBatches.empty() ? 0 : p.uiVertices.size() * sizeof(UiVertex)};
  for (int i = 0; i < 5; ++i)
    if (static_cast<int64_t>(bytes[i]) > streamCapacity_[i]) {
      // A first need of 1000 bytes holds 2000; a later frame of 2000 still fits, and one of 2001
      // raises it to 4002. The capacity does not shrink.
      streamCapacity_[i] = static_cast<int64_t>(bytes[i]) * 2;
      memory_.Hold(GpuMemoryTally::kStream, i, streamCapacity_[i]);
    }
}

void NullBackend::TallyTargets(const FramePacket& p) {
  const QualityPreset& q = p.quality;
  // A new preset lets go of the targets of the old one.
  if (drewScene_ && !(q == lastQuality_))
    for (uint64_t slot = kHdrScene; slot < kFirstBloom + 8; ++slot)
      memory_.Release(GpuMemoryTally::kTarget, slot);
  if (p.hasCamera) drewScene_ = true, lastQuality_ = q;
  // A frame without casters keeps the size the map had, at first kStartShadowMapSize.
  if (p.hasCamera && p.shadows && !p.shadowCasters.empty()) shadowMapSize_ = q.shadowMapSize;
  memory_.Hold(GpuMemoryTally::kTarget, kShadowMap,
               ImageBytes(shadowMapSize_, shadowMapSize_, 4, false));
  if (!p.hasCamera) return;
  const int sw = q.Scaled(p.width), sh = q.Scaled(p.height);
  // At low, a 1280 x 720 window gives a 640 x 360 scene, so composite is true and the LDR target
  // is held.
  const bool composite = q.hdr || p.radialBlur || sw != p.width || sh != p.height;
  if (q.hdr) {
    memory_.Hold(GpuMemoryTally::kTarget, kHdrScene, ImageBytes(sw, sh, 8 + kDepthBytes, false));
    int w = sw, h = sh;
    // A 1280 x 720 scene with three levels holds 640 x 360, 320 x 180 and 160 x 90.
    for (int i = 0; i < std::min(q.bloomLevels, 6); ++i) {
      w = std::max(1, w / 2), h = std::max(1, h / 2);
      memory_.Hold(GpuMemoryTally::kTarget, kFirstBloom + i, ImageBytes(w, h, 8, false));
    }
  } else if (composite || q.fxaa) {
    memory_.Hold(GpuMemoryTally::kTarget, kLdrScene, ImageBytes(sw, sh, 4 + kDepthBytes, false));
  }
  if (q.fxaa)
    memory_.Hold(GpuMemoryTally::kTarget, kFxaaInput, ImageBytes(p.width, p.height, 4, false));
}

}  // namespace engine
