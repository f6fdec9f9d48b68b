#pragma once
// Draws a mesh with a material at its object's pose while enabled and active. Renderers marked
// `isStatic` (buildings, roads: things that never move) are merged by material into a few big
// batches; the others are instanced by mesh and material. A renderer switched off (the game's
// "skinned mesh" hiding) simply stops drawing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef m, MaterialRef mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshRef mesh;
  MaterialRef material;
  bool castShadows = true;
  bool isStatic = false;  // set before the object is enabled; never moved afterwards

  // Renderers enabled on active objects, in no particular order.
  static const std::vector<MeshRenderer*>& Active();
  // Grows whenever a static renderer joins or leaves the active set.
  static uint64_t StaticSetVersion();

  void OnEnable() override;
  void OnDisable() override;

 private:
  size_t slot_ = SIZE_MAX;
};

}  // namespace engine
