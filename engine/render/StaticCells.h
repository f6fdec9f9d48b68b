#pragma once
// A static batch kept by square cells of the ground plan: its triangles ordered by the cell their
// centre falls in, so each cell is one run of indices with its own bounds. The view and the
// shadow map then draw only the cells they see (a city merged into one mesh per material would
// otherwise send every vertex through both every frame), still in one call per batch.
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/FramePacket.h"
#include "engine/render/Mesh.h"

namespace engine {

struct StaticCell {
  Bounds bounds;
  IndexRange indices;
};

// Merges `parts` into one mesh with its triangles in cell order; `cells` gets the cells in
// index order.
MeshRef MergeByCell(const std::vector<MeshPart>& parts, float cellSize,
                    std::vector<StaticCell>& cells);

}  // namespace engine
