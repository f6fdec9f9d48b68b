#include "engine/render/Material.h"

namespace engine {

void Material::SetMainTexture(std::string_view name) {
  textureName_ = std::string(name);
  texture_ = nullptr;
  // A name nothing can make is reported now; the others are made when first drawn.
  resolved_ = name.empty() || !Textures::Has(name);
  if (!name.empty() && resolved_) Textures::Get(name);
}

const TextureRef& Material::mainTexture() const {
  if (!resolved_) {
    texture_ = Textures::Get(textureName_);
    resolved_ = true;
  }
  return texture_;
}

}  // namespace engine
