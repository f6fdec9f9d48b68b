#include "game/combat/HitFlash.h"

#include "engine/render/MeshRenderer.h"

namespace game {

const MaterialRef& HitFlash::FlashMaterial() {
  static const MaterialRef m = [] {
    auto f = MakeMaterial({1.6f, 1.45f, 1.25f, 1});
    f->emissive = true;
    return f;
  }();
  return m;
}

void HitFlash::Flash() {
  if (sinceFlash_ < interval) return;
  sinceFlash_ = 0;
  flashLeft_ = flashTime;
  if (!saved_.empty()) return;
  std::vector<MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers);
  for (MeshRenderer* r : renderers) {
    if (r->material && (r->material == FlashMaterial() || r->material->emissive))
      continue;  // lights stay lights
    saved_.emplace_back(r, r->material);
    r->material = FlashMaterial();
  }
}

void HitFlash::Restore() {
  for (auto& [renderer, material] : saved_)
    if (renderer->material == FlashMaterial()) renderer->material = material;
  saved_.clear();
}

void HitFlash::Update() {
  sinceFlash_ += Time::deltaTime();
  if (flashLeft_ <= 0) return;
  flashLeft_ -= Time::deltaTime();
  if (flashLeft_ <= 0) Restore();
}

void HitFlash::OnDisable() {
  flashLeft_ = 0;
  Restore();
}

}  // namespace game
