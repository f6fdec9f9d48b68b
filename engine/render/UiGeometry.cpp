#include "engine/render/UiGeometry.h"

#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace {

struct Corners {
  Vector2 p[4];  // top-left, top-right, bottom-right, bottom-left, window pixels
  Vector2 uv[4];
  Vector2 local[4];
};

// Corners of a canvas rectangle (with UVs and local coordinates) turned about `pivot` and mapped
// to window pixels.
Corners Place(const UiDrawList& list, UiRect r, Vector2 uv0, Vector2 uv1, Vector2 l0, Vector2 l1,
              Vector2 pivot, float degrees) {
  Corners c;
  const Vector2 canvas[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
  for (int i = 0; i < 4; ++i) {
    Vector2 d = canvas[i] - pivot;
    // Positive angles turn anticlockwise on screen (y is down).
    Vector2 q =
        degrees == 0 ? canvas[i] : pivot + Vector2{d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
    c.p[i] = {list.offsetX + q.x * list.scale, list.offsetY + q.y * list.scale};
  }
  c.uv[0] = uv0, c.uv[1] = {uv1.x, uv0.y}, c.uv[2] = uv1, c.uv[3] = {uv0.x, uv1.y};
  c.local[0] = l0, c.local[1] = {l1.x, l0.y}, c.local[2] = l1, c.local[3] = {l0.x, l1.y};
  return c;
}

void Emit(const Corners& c, Color color, float radial, std::vector<UiVertex>& out) {
  static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) out.push_back({c.p[i], c.uv[i], color, c.local[i], radial});
}

}  // namespace

void UiGeometry::Quad(const UiDrawList& list, const UiDrawCommand& c, std::vector<UiVertex>& out) {
  UiRect r = c.rect;
  Vector2 uv0{0, 0}, uv1{1, 1}, l0{0, 0}, l1{1, 1};
  const Vector2 pivot{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  float radial = 2;
  if (c.filled) {
    const float f = Mathf::Clamp01(c.fillAmount);
    if (f <= 0) return;
    if (c.fillMethod == FillMethod::Horizontal) {  // fills from the left
      r.width *= f, uv1.x = f, l1.x = f;
    } else if (c.fillMethod == FillMethod::Vertical) {  // fills from the bottom
      r.y += r.height * (1 - f), r.height *= f, uv0.y = 1 - f, l0.y = 1 - f;
    } else if (f < 1) {
      radial = f;
    }
  }
  Emit(Place(list, r, uv0, uv1, l0, l1, pivot, c.rotationDegrees), c.color, radial, out);
}

void UiGeometry::Build(const UiDrawList& list, std::vector<UiVertex>& vertices,
                       std::vector<UiBatch>& batches) {
  const Texture* white = Textures::White().get();
  // Batches drawn from the atlas carry null until the page is committed at the end (an image
  // joining this frame remakes it).
  auto batchFor = [&](const Texture* t) -> const UiAtlas::Place* {
    const UiAtlas::Place* place = atlas_.Find(*t);
    const Texture* bound = place ? nullptr : t;
    if (batches.empty() || batches.back().texture != bound)
      batches.push_back({bound, static_cast<uint32_t>(vertices.size()), 0});
    return place;
  };
  auto remap = [&vertices](size_t from, const UiAtlas::Place* place) {
    if (!place) return;
    for (size_t i = from; i < vertices.size(); ++i) vertices[i].uv = place->Map(vertices[i].uv);
  };
  const size_t firstBatch = batches.size();
  for (const UiDrawCommand& c : list.commands) {
    if (c.color.a <= 0) continue;
    if (c.kind == UiDrawCommand::Kind::Quad) {
      TextureRef tex = c.texture.empty() ? nullptr : Textures::Get(c.texture);
      const UiAtlas::Place* place = batchFor(tex ? tex.get() : white);
      const size_t from = vertices.size();
      Quad(list, c, vertices);
      remap(from, place);
    } else {
      TextureRef atlas = Font::Atlas();
      if (!atlas || c.text.empty()) continue;
      glyphs_.clear();
      Font::Layout(c.text, c.fontSize, c.rect, c.alignment, glyphs_);
      if (glyphs_.empty()) continue;
      const UiAtlas::Place* place = batchFor(atlas.get());
      const size_t from = vertices.size();
      const Vector2 pivot{c.rect.x + c.rect.width * 0.5f, c.rect.y + c.rect.height * 0.5f};
      for (const GlyphQuad& g : glyphs_)
        Emit(Place(list, {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0}, {g.u1, g.v1}, {0, 0},
                   {1, 1}, pivot, c.rotationDegrees),
             c.color, 2, vertices);
      remap(from, place);
    }
    batches.back().count = static_cast<uint32_t>(vertices.size()) - batches.back().first;
    if (batches.back().count == 0) batches.pop_back();
  }
  const Texture* page = atlas_.Commit();
  for (size_t i = firstBatch; i < batches.size(); ++i)
    if (!batches[i].texture) batches[i].texture = page;
}

}  // namespace engine
