#pragma once
// Collects coloured, textured quads and boxes into one mesh: the city's static geometry is built
// as a handful of these, one per material, so the whole city draws in a few calls. Front faces
// wind outwards (as Meshes builders do); UVs are given in metres times a texture scale.
#include <cstdint>
#include <vector>

#include "content/city/Shapes.h"
#include "engine/render/Mesh.h"

namespace content {

class MeshBatch {
 public:
  // The quad a, b, c, d (in order round its edge) facing `normal`, with UVs per corner.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
            const engine::Vector3& normal, engine::Vector2 uvA, engine::Vector2 uvB,
            engine::Vector2 uvC, engine::Vector2 uvD, engine::Color colour);
  // A horizontal rectangle facing up at height y; UVs are world x, z times `uvScale`.
  void Flat(const Rect& r, float y, engine::Color colour, float uvScale = 0.125f);
  // The same with UVs spanning u0..u1 across x and v0..v1 along z.
  void FlatMapped(const Rect& r, float y, engine::Color colour, engine::Vector2 uv0,
                  engine::Vector2 uv1);
  // A box's four sides and, when asked, its top and bottom; UVs in metres times `uvScale`.
  void Solid(const Box& b, engine::Color colour, float uvScale = 0.25f, bool top = true,
             bool bottom = false);
  // Another mesh placed by `matrix`, its vertices tinted by `colour`.
  void Add(const engine::Mesh& mesh, const engine::Matrix4& matrix, engine::Color colour);

  bool empty() const { return indices_.empty(); }
  size_t vertexCount() const { return vertices_.size(); }
  engine::MeshRef Finish();

 private:
  std::vector<engine::Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace content
