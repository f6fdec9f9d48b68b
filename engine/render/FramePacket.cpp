#include "engine/render/FramePacket.h"

namespace engine {

void FramePacket::Clear() {
  instances.clear();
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

RenderStats RenderStats::Planned(const FramePacket& p) {
  RenderStats s;
  if (p.hasCamera) {
    s.meshDrawCalls = static_cast<int>(p.opaque.size() + p.transparent.size());
    if (p.shadows) s.shadowDrawCalls = static_cast<int>(p.shadowCasters.size());
    s.particleDrawCalls = static_cast<int>(p.particleBatches.size());
    for (const auto* list : {&p.opaque, &p.transparent})
      for (const DrawItem& d : *list) {
        s.instances += static_cast<int>(d.instanceCount);
        s.triangles += static_cast<int64_t>(d.mesh->triangleCount()) * d.instanceCount;
      }
  }
  s.uiDrawCalls = static_cast<int>(p.uiBatches.size());
  const int sky = p.hasCamera && p.clearToSky ? 1 : 0, blur = p.radialBlur ? 1 : 0;
  s.drawCalls =
      sky + s.meshDrawCalls + s.shadowDrawCalls + s.particleDrawCalls + blur + s.uiDrawCalls;
  return s;
}

}  // namespace engine
