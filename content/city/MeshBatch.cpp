/*
 * Gathers geometry into one growing pair of vertex and index lists that Finish hands over as a
 * single mesh. Rectangles and boxes are broken down into calls to Quad, which fixes the winding,
 * while Add copies in a ready mesh through a transform. Each addition offsets its indices by the
 * number of vertices already held, so earlier geometry is never disturbed.
 */
#include "content/city/MeshBatch.h"

#include <memory>

namespace content {
using engine::Color;
using engine::Vector2;

void MeshBatch::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                     const Vector3& normal, Vector2 uvA, Vector2 uvB, Vector2 uvC, Vector2 uvD,
                     Color colour) {
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({a, normal, uvA, colour});
  vertices_.push_back({b, normal, uvB, colour});
  vertices_.push_back({c, normal, uvC, colour});
  vertices_.push_back({d, normal, uvD, colour});
  // Wind the triangles so that their front faces the normal whichever way the corners run.
  const bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0;
  // Corners of FlatMapped already wind towards their normal and keep the first order; the -Z side
  // in Solid winds towards +Z, so it takes the second.
  const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  const uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
  for (uint32_t i : flip ? flipped : order) indices_.push_back(base + i);
}

// UVs follow world position, so neighbouring rectangles at one scale join without a seam: at
// 0.125, x = 16 gives u = 2.
void MeshBatch::Flat(const Rect& r, float y, Color colour, float uvScale) {
  FlatMapped(r, y, colour, {r.minX * uvScale, r.minZ * uvScale},
             {r.maxX * uvScale, r.maxZ * uvScale});
}

void MeshBatch::FlatMapped(const Rect& r, float y, Color colour, Vector2 uv0, Vector2 uv1) {
  Quad({r.minX, y, r.minZ}, {r.minX, y, r.maxZ}, {r.maxX, y, r.maxZ}, {r.maxX, y, r.minZ},
       {0, 1, 0}, {uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, colour);
}

// Sides start their UVs at each wall's foot, so a wall 6 m wide at scale 0.25 runs from u = 0 to
// 1.5; the top uses world position through Flat.
void MeshBatch::Solid(const Box& b, Color colour, float s, bool top, bool bottom) {
  const Vector3 lo = b.centre - b.halfExtents, hi = b.centre + b.halfExtents;
  const float w = hi.x - lo.x, h = hi.y - lo.y, d = hi.z - lo.z;
  // Each side: u runs along the wall, v up from its foot.
  Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1},
       {0, 0}, {w * s, 0}, {w * s, h * s}, {0, h * s}, colour);
  Quad({hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {0, 0, 1},
       {0, 0}, {w * s, 0}, {w * s, h * s}, {0, h * s}, colour);
  Quad({lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {-1, 0, 0},
       {0, 0}, {d * s, 0}, {d * s, h * s}, {0, h * s}, colour);
  Quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0},
       {0, 0}, {d * s, 0}, {d * s, h * s}, {0, h * s}, colour);
  const Rect f = b.Footprint();
  if (top) Flat(f, hi.y, colour, s);
  if (bottom)
    Quad({f.minX, lo.y, f.minZ}, {f.maxX, lo.y, f.minZ}, {f.maxX, lo.y, f.maxZ},
         {f.minX, lo.y, f.maxZ}, {0, -1, 0}, {0, 0}, {w * s, 0}, {w * s, d * s}, {0, d * s},
         colour);
}

void MeshBatch::Add(const engine::Mesh& mesh, const engine::Matrix4& matrix, Color colour) {
  const auto base = static_cast<uint32_t>(vertices_.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. The
  // matrix must be invertible, and must not mirror, since the indices are copied in their original
  // order.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (engine::Vertex v : mesh.vertices()) {
    v.position = Vector3(matrix * engine::Vector4(v.position, 1));
    v.normal = glm::normalize(normalMatrix * v.normal);
    v.color = {v.color.r * colour.r, v.color.g * colour.g, v.color.b * colour.b,
               v.color.a * colour.a};
    vertices_.push_back(v);
  }
  for (uint32_t i : mesh.indices()) indices_.push_back(base + i);
}

engine::MeshRef MeshBatch::Finish() {
  auto mesh = std::make_shared<engine::Mesh>(std::move(vertices_), std::move(indices_));
  // Moved-from vectors have no guaranteed content; clearing them makes the batch empty and ready
  // for reuse.
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace content
