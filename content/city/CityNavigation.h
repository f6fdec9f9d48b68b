#pragma once
// The navigation mesh of the city: streets, plazas, block ground and landable roofs, carved by
// every building, structure and tree. CityNavMesh makes it the scene's active mesh when the city
// is switched on; the mesh itself is built once per process (NavMesh caches it by its input).
#include "content/city/CityPlan.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace content {

// The build input for `plan` (made once per plan seed and kept).
const engine::NavMeshBuildInput& CityNavMeshInput(const CityPlan& plan);

class CityNavMesh : public engine::Component {
 public:
  const CityPlan* plan = nullptr;
  void OnEnable() override;
};

}  // namespace content
