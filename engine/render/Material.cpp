#include "engine/render/Material.h"

namespace engine {

void Material::SetMainTexture(std::string_view name) {
  textureName_ = std::string(name);
  texture_ = name.empty() ? nullptr : Textures::Get(name);
}

}  // namespace engine
