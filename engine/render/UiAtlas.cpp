#include "engine/render/UiAtlas.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

bool UiAtlas::IsUiImage(const Texture& t) {
  return t.name().starts_with("ui/") || t.name() == "FontAtlas" || t.name() == "White";
}

const UiAtlas::Place* UiAtlas::Find(const Texture& texture) {
  if (!pixels_) AddEveryKnownImage();
  return Add(texture);
}

// The shapes add a few hundred kilobytes to the page; uploading the page again for each one a
// new screen draws cost a software rasterizer about 15 ms a time.
void UiAtlas::AddEveryKnownImage() {
  // The font first, on a shelf of its own; the small images share the one under it.
  if (TextureRef font = Font::Atlas()) Add(*font);
  Add(*Textures::White());
  for (std::string_view shape : ProceduralTextures::kUiShapes)
    if (TextureRef t = Textures::Get(shape)) Add(*t);
}

const UiAtlas::Place* UiAtlas::Add(const Texture& texture) {
  if (auto it = places_.find(texture.id()); it != places_.end()) return &it->second;
  if (refused_.count(texture.id())) return nullptr;
  Place place;
  if (!IsUiImage(texture) || !Pack(texture, place)) {
    refused_.emplace(texture.id(), true);
    return nullptr;
  }
  dirty_ = true;
  return &places_.emplace(texture.id(), place).first->second;
}

namespace {
bool WhiteWithCoverage(const Texture& t) {
  if (t.coverageOnly()) return true;
  const std::vector<uint8_t>& rgba = t.pixels();
  for (size_t i = 0; i < rgba.size(); i += 4)
    if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 255) return false;
  return true;
}
}  // namespace

bool UiAtlas::Pack(const Texture& t, Place& out) {
  const int w = t.width() + 2 * kPadding, h = t.height() + 2 * kPadding;
  if (w > kWidth || h > kHeight) return false;
  // The page keeps only coverage (see Commit): an image with colour draws from its own texture.
  if (!WhiteWithCoverage(t)) return false;
  // Shelves, left to right, top to bottom.
  if (shelfX_ + w > kWidth) shelfX_ = 0, shelfY_ += shelfHeight_, shelfHeight_ = 0;
  if (shelfY_ + h > kHeight) return false;
  const int x0 = shelfX_ + kPadding, y0 = shelfY_ + kPadding;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  if (!pixels_) pixels_ = std::make_shared<std::vector<uint8_t>>(size_t{kWidth} * kHeight, 0);
  // The image's alpha with its edge texels repeated into the padding, so filtering at its
  // border sees itself, as with clamping.
  const int stride = t.bytesPerTexelHeld();
  const std::vector<uint8_t>& src = t.coverage();
  const size_t alpha = static_cast<size_t>(stride - 1);
  for (int y = -kPadding; y < t.height() + kPadding; ++y) {
    const uint8_t* s =
        &src[static_cast<size_t>(std::clamp(y, 0, t.height() - 1)) * t.width() * stride + alpha];
    uint8_t* d = &(*pixels_)[static_cast<size_t>(y0 + y) * kWidth + x0];
    for (int x = -kPadding; x < t.width() + kPadding; ++x)
      d[x] = s[static_cast<size_t>(std::clamp(x, 0, t.width() - 1)) * stride];
  }
  const float W = kWidth, H = kHeight;
  out.uv0 = {x0 / W, y0 / H};
  out.uv1 = {(x0 + t.width()) / W, (y0 + t.height()) / H};
  return true;
}

const Texture* UiAtlas::Commit() {
  if (dirty_) {
    // A page released after upload is remade from the images packed since: those it showed
    // keep their places, later ones only fill space it left empty. Every image on it is white
    // with its look in alpha, so the page is that alpha alone.
    page_ = Texture::Coverage(kWidth, kHeight, *pixels_, "ui/atlas",
                              [master = pixels_] { return *master; });
    dirty_ = false;
  }
  return page_.get();
}

}  // namespace engine
