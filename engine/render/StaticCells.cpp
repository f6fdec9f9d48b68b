/*
 * Merges mesh parts, then regroups whole triangles by the ground cell of their centre. Vertices
 * stay where they were appended and only indices are reordered, so a cell's bounds may reach past
 * its edges.
 */
#include "engine/render/StaticCells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

MeshRef MergeByCell(const std::vector<MeshPart>& parts, float cellSize,
                    std::vector<StaticCell>& cells) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const MeshPart& part : parts) Meshes::AppendPart(part, vertices, indices);
  cells.clear();
  // The triangles of each cell, cells in the order of their (x, z) numbers.
  std::map<std::pair<int, int>, std::vector<uint32_t>> byCell;
  // Floor, because a bare cast rounds towards zero: at size 60, -10 belongs in cell -1, not 0.
  auto cellOf = [cellSize](float v) { return static_cast<int>(std::floor(v / cellSize)); };
  for (uint32_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vector3 centre = (vertices[indices[t]].position + vertices[indices[t + 1]].position +
                            vertices[indices[t + 2]].position) /
                           3.0f;
    byCell[{cellOf(centre.x), cellOf(centre.z)}].push_back(t);
  }
  std::vector<uint32_t> sorted;
  sorted.reserve(indices.size());
  for (const auto& [cell, triangles] : byCell) {
    // Starting from one of the cell's own vertices keeps the origin out of its bounds; every map
    // entry holds at least one triangle.
    StaticCell c{{vertices[indices[triangles[0]]].position, Vector3(0)},
                 {static_cast<uint32_t>(sorted.size()), 0}};
    for (uint32_t t : triangles)
      for (uint32_t k = 0; k < 3; ++k) {
        sorted.push_back(indices[t + k]);
        c.bounds.Encapsulate(vertices[indices[t + k]].position);
      }
    // Two triangles after 12 earlier indices give first 12, count 6.
    c.indices.count = static_cast<uint32_t>(sorted.size()) - c.indices.first;
    cells.push_back(c);
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(sorted));
}

}  // namespace engine
