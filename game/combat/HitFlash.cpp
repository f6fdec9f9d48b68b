#include "game/combat/HitFlash.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// The mesh with every vertex white: parts coloured through their vertices (one mesh, many
// colours) take the flash's colour alone. One copy a mesh, kept for the process.
MeshRef Blank(const MeshRef& mesh) {
  return Meshes::Cached("hitflash:" + std::to_string(mesh->id()), [&] {
    std::vector<Vertex> v = mesh->vertices();
    for (Vertex& x : v) x.color = {1, 1, 1, 1};
    return std::make_shared<Mesh>(std::move(v), mesh->indices());
  });
}

}  // namespace

const MaterialRef& HitFlash::FlashMaterial() {
  static const MaterialRef m = [] {
    // Glowing past white, so the bloom catches the flash.
    auto f = MakeMaterial({1.6f, 1.45f, 1.25f, 1});
    f->emissive = true;
    f->emission = 2;
    return f;
  }();
  return m;
}

void HitFlash::Flash() {
  if (sinceFlash_ < interval) return;
  sinceFlash_ = 0;
  flashLeft_ = flashTime;
  if (!saved_.empty()) return;
  renderers_.clear();  // kept between flashes: a stream of hits allocates nothing
  gameObject().GetComponentsInChildren(renderers_);
  for (MeshRenderer* r : renderers_) {
    if (r->material && (r->material == FlashMaterial() || r->material->emissive))
      continue;  // lights stay lights
    saved_.push_back({r, r->material, r->mesh});
    r->material = FlashMaterial();
    if (r->mesh) r->mesh = Blank(r->mesh);
  }
}

void HitFlash::Restore() {
  for (const Saved& s : saved_)
    if (s.renderer->material == FlashMaterial())
      s.renderer->material = s.material, s.renderer->mesh = s.mesh;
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
