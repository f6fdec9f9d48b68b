#pragma once
// What a frame hands the renderer, read back as points: the corners of baked parts and the
// origins of instanced meshes, with their colour, for tests that check a thing is drawn.
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/Material.h"

namespace testing_support {

struct Point {
  engine::Vector3 position;
  engine::Color colour;
};

// The points of the frame's opaque (or transparent) geometry within `radius` of `at`, measured
// across the ground.
inline std::vector<Point> GeometryNear(const engine::FramePacket& p, engine::Vector3 at,
                                       float radius, bool transparent = false) {
  using engine::Vector3;
  std::vector<Point> out;
  auto near = [&](Vector3 q) {
    return engine::Vec3::Distance(Vector3(q.x, at.y, q.z), at) <= radius;
  };
  for (const engine::DrawItem& d : transparent ? p.transparent : p.opaque) {
    if (d.mesh) {
      for (uint32_t i = d.firstInstance; i < d.firstInstance + d.instanceCount; ++i)
        if (const Vector3 q(p.instances[i][3]); near(q)) out.push_back({q, d.material->color});
      continue;
    }
    for (uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; ++i) {
      const engine::Vertex& v = p.batchVertices[p.batchIndices[i]];
      if (near(v.position)) out.push_back({v.position, v.color});
    }
  }
  return out;
}

}  // namespace testing_support
