#pragma once
// A struck enemy flashes: for `flashTime` seconds every part of it shows one bright shared
// material (over white vertices, whatever colours its meshes carry), then its own again. Hits
// closer together than `interval` do not restart it, so a mini-gun's stream reads as a flicker
// rather than a steady glow.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/Prelude.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HitFlash : public Component {
 public:
  float flashTime = 0.06f;
  float interval = 0.14f;

  void Flash();
  bool flashing() const { return flashLeft_ > 0; }
  void Update() override;
  void OnDisable() override;

  static const MaterialRef& FlashMaterial();

 private:
  void Restore();
  struct Saved {
    MeshRenderer* renderer;
    MaterialRef material;
    MeshRef mesh;
  };
  std::vector<Saved> saved_;
  std::vector<MeshRenderer*> renderers_;
  float flashLeft_ = 0, sinceFlash_ = 1e9f;
};

}  // namespace game
