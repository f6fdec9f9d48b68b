#pragma once
// The city's static look as a handful of big meshes, one per material: ground, roads with lane
// markings and zebra crossings, sidewalks, parks and trees, every building with its facade and
// roof, the landmarks with their boards and details, and the street furniture. Built from the
// plan once per process (keyed by the plan's seed), so a scene reload only places renderers.
#include <string>
#include <vector>

#include "content/city/CityPlan.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

struct CityDrawPart {
  std::string name;  // the renderer object's name: "Roads", "Facades0", ...
  engine::MeshRef mesh;
  engine::MaterialRef material;
  bool castShadows = true;
};

const std::vector<CityDrawPart>& CityGeometry(const CityPlan& plan);

class MeshBatch;
// A car filling `space` (its length along the box's longer horizontal axis, its front towards
// +Z or +X): painted body and cabin into `body`, lamps into `glow`, and black wheels into `body`
// unless the caller animates its own. Shared by the parked cars and the traffic.
void AddCarShape(MeshBatch& body, MeshBatch& glow, const Box& space, engine::Color paint,
                 bool police, bool wheels);

}  // namespace content
