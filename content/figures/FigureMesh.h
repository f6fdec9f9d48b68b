#pragma once
// Builds one flat-shaded mesh from bevelled blocks, rods and balls: the parts of a character that
// move with one joint become one mesh, so a figure draws in one call per joint. Each part takes
// its texels from one region of the figure atlas (see FigureAtlas.h) and is tinted through its
// vertex colours, so one material serves a whole figure.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/figures/FigureAtlas.h"
#include "engine/render/Mesh.h"

namespace content {

// A block's shape: the bevel cut off its edges (metres), the top face scaled against the bottom
// (x, z) and shifted along z (a forward lean for positive values).
struct BlockShape {
  float bevel = 0.04f;
  engine::Vector2 taper{1, 1};
  float lean = 0;
};

class FigureMesh {
 public:
  // A box of `size` centred at `at`, turned by `euler` degrees.
  FigureMesh& Block(const engine::Vector3& at, const engine::Vector3& size, engine::Color tint,
                    Finish finish = Finish::Paint, BlockShape shape = {},
                    const engine::Vector3& euler = {0, 0, 0});
  // A cylinder along its Y axis with chamfered rims, `sides` facets round.
  FigureMesh& Rod(const engine::Vector3& at, float radius, float length, engine::Color tint,
                  Finish finish = Finish::Metal, const engine::Vector3& euler = {0, 0, 0},
                  int sides = 10);
  // An ellipsoid of `radii`.
  FigureMesh& Ball(const engine::Vector3& at, const engine::Vector3& radii, engine::Color tint,
                   Finish finish = Finish::Plain, const engine::Vector3& euler = {0, 0, 0},
                   int segments = 10, int rings = 6);

  bool empty() const { return indices_.empty(); }
  engine::MeshRef Build() const;

 private:
  // A convex polygon, corners in order round its edge; it faces away from `inside`. A detailed
  // one shows its whole region; others (bevels, caps) take the region's flat spot.
  void Polygon(const std::vector<engine::Vector3>& corners, const engine::Vector3& inside,
               engine::Color tint, Finish finish, bool detailed = true);

  std::vector<engine::Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

// The mesh `build` makes, built the first time `key` is asked for and then shared.
engine::MeshRef CachedFigureMesh(const std::string& key,
                                 const std::function<void(FigureMesh&)>& build);

}  // namespace content
