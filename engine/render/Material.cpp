#include "engine/render/Material.h"

namespace engine {

void Material::SetMainTexture(std::string_view name) {
  textureName_ = std::string(name);
  texture_ = name.empty() ? nullptr : Textures::Get(name);
}

void Material::SetMainTexture(TextureRef texture) {
  textureName_ = texture ? texture->name() : std::string();
  texture_ = std::move(texture);
}

}  // namespace engine
