/*
 * Keeps the list of enabled renderers and a version that moves when a static one joins or leaves;
 * each renderer remembers its slot, so removal needs no search.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
// Never destroyed: a scene torn down during static destruction still unregisters here.
std::vector<MeshRenderer*>& List() {
  static auto* list = new std::vector<MeshRenderer*>;
  return *list;
}
uint64_t staticVersion = 1;
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
  return List();
}
uint64_t MeshRenderer::StaticSetVersion() {
  return staticVersion;
}

void MeshRenderer::OnEnable() {
  if (slot_ != SIZE_MAX) return;
  slot_ = List().size();
  List().push_back(this);
  if (isStatic) ++staticVersion;
}

void MeshRenderer::OnDisable() {
  if (slot_ == SIZE_MAX) return;
  auto& list = List();
  // The last entry fills the gap. Clearing slot_ must come after, since the last entry may be this
  // one.
  list[slot_] = list.back();
  list[slot_]->slot_ = slot_;
  list.pop_back();
  slot_ = SIZE_MAX;
  if (isStatic) ++staticVersion;
}

}  // namespace engine
