#pragma once
// How a surface looks: a colour, a main texture (by name from Textures, swappable at run time,
// e.g. a robot's look), texture tiling, and an emissive flag for surfaces that light themselves
// (lit windows at night, flares): emissive ones ignore the light and shadows, and those with an
// emission above 1 glow. Materials are
// shared by reference; a change shows on every renderer using it from the next frame on.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(Color c, std::string_view texture = {}) : color(c) {
    if (!texture.empty()) SetMainTexture(texture);
  }

  Color color{1, 1, 1, 1};
  bool emissive = false;
  // How bright an emissive surface shines: above 1 it is brighter than white and glows (bloom).
  float emission = 1;
  bool transparent = false;  // blended by colour alpha, drawn after opaque surfaces
  // m; above 0, the surface thins out (dithered) closer to the camera than this, gone at a third
  // of it: thin props a follow camera passes through never fill the view.
  float fadeNearCamera = 0;
  Vector2 textureScale{1, 1};

  // An unknown name leaves the texture off (plain colour) and logs once. The texture is made
  // when it is first asked for (when first drawn), so the materials a scene builds ahead cost
  // nothing until shown. Main thread only.
  void SetMainTexture(std::string_view name);
  const TextureRef& mainTexture() const;
  const std::string& mainTextureName() const { return textureName_; }

 private:
  mutable TextureRef texture_;
  std::string textureName_;
  mutable bool resolved_ = true;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(Color c, std::string_view texture = {}) {
  return std::make_shared<Material>(c, texture);
}

}  // namespace engine
