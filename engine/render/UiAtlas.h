#pragma once
// One texture page that holds the UI's small images (the "ui/" shapes, the font, white) side by
// side, so a screen of panels, icons and text draws in a handful of calls instead of one per
// change of texture. The font, white and the UI shapes join the page when it is first asked
// for any image, so the page is made and uploaded once; another image joins the first time it
// is drawn, and the page texture is then remade between frames. Images that do not fit, that are
// not UI images or that are not white (the page keeps coverage alone) are drawn from their own
// texture.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class UiAtlas {
 public:
  // The 1024-texel font over a shelf of the shapes, with room on it for two more.
  static constexpr int kWidth = 1040, kHeight = 1176;
  static constexpr int kPadding = 4;  // texels of repeated edge around each image

  struct Place {
    Vector2 uv0, uv1;  // where the image's 0..1 lies on the page
    Vector2 Map(Vector2 uv) const { return uv0 + (uv1 - uv0) * uv; }
  };

  // Where `texture` lies on the page, adding it when it is a UI image with room left; null for
  // images drawn from their own texture.
  const Place* Find(const Texture& texture);
  // Remakes the page texture when images joined since the last call; the page (null before any
  // image joins).
  const Texture* Commit();
  const Texture* page() const { return page_.get(); }
  static bool IsUiImage(const Texture& texture);

 private:
  const Place* Add(const Texture& texture);
  void AddEveryKnownImage();
  bool Pack(const Texture& texture, Place& out);

  std::unordered_map<uint64_t, Place> places_;  // by texture id
  std::unordered_map<uint64_t, bool> refused_;
  std::shared_ptr<std::vector<uint8_t>>
      pixels_;  // the page being packed, its alpha; shared with page_
  TextureRef page_;
  bool dirty_ = false;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
