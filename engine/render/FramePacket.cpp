/*
 * Empties a frame's packet for reuse and works out from a filled one what drawing it should cost.
 * PlannedPasses decides which passes the content and the preset call for. RenderStats::Planned
 * counts the post draws from that answer, so a changed pass condition carries over to the figures.
 */
#include "engine/render/FramePacket.h"

namespace engine {

// Clearing the vectors keeps their storage for the next frame. Matrices, light values and the
// preset keep their old contents; the flags reset here say whether the camera and light ones
// count.
void FramePacket::Clear() {
  instances.clear();
  batchVertices.clear();
  batchIndices.clear();
  indexRanges.clear();
  opaque.clear();
  transparent.clear();
  shadowCasters.clear();
  particles.clear();
  particleBatches.clear();
  uiVertices.clear();
  uiBatches.clear();
  hasCamera = hasLight = shadows = radialBlur = false;
  renderersConsidered = renderersVisible = staticBatchesVisible = 0;
}

uint32_t PlannedPasses(const FramePacket& p) {
  uint32_t passes = p.uiBatches.empty() ? 0u : static_cast<uint32_t>(kPassUi);
  if (!p.hasCamera) return passes;
  passes |= kPassScene;
  if (p.shadows && !p.shadowCasters.empty()) passes |= kPassShadow;
  if (p.quality.hdr) passes |= kPassToneMap;
  if (p.quality.hdr && p.quality.bloomLevels > 0) passes |= kPassBloom;
  if (p.radialBlur) passes |= kPassRadialBlur;
  if (p.quality.fxaa) passes |= kPassFxaa;
  if (p.quality.Scaled(p.width) != p.width || p.quality.Scaled(p.height) != p.height)
    passes |= kPassUpscale;
  return passes;
}

RenderStats RenderStats::Planned(const FramePacket& p) {
  RenderStats s;
  if (p.hasCamera) {
    s.meshDrawCalls = static_cast<int>(p.opaque.size() + p.transparent.size());
    if (p.shadows) s.shadowDrawCalls = static_cast<int>(p.shadowCasters.size());
    s.particleDrawCalls = static_cast<int>(p.particleBatches.size());
    for (const auto* list : {&p.opaque, &p.transparent})
      for (const DrawItem& d : *list) {
        s.instances += static_cast<int>(d.instanceCount);
        s.triangles += static_cast<int64_t>(d.triangleCount()) * d.instanceCount;
      }
  }
  s.uiDrawCalls = static_cast<int>(p.uiBatches.size());
  s.passes = PlannedPasses(p);
  // Bloom with n levels draws n times down and n - 1 times up: 4 levels make 7 draws.
  if (s.Ran(kPassBloom)) s.postDrawCalls += 2 * p.quality.bloomLevels - 1;
  if (s.Ran(kPassToneMap) || s.Ran(kPassRadialBlur) || s.Ran(kPassUpscale))
    ++s.postDrawCalls;  // the composite
  if (s.Ran(kPassFxaa)) ++s.postDrawCalls;
  const int sky = p.hasCamera && p.clearToSky ? 1 : 0;
  s.drawCalls = sky + s.meshDrawCalls + s.shadowDrawCalls + s.particleDrawCalls + s.postDrawCalls +
                s.uiDrawCalls;
  return s;
}

}  // namespace engine
