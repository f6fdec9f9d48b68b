#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/UiIcons.h"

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

// How a quad's pixels are cut: no outline unless `shape` says, in window pixels.
struct Outline {
  Vector4 shape{0};
  Vector2 size{0};
};

Outline OutlineOf(const UiDrawList& list, UiShape shape, UiRect full, float radius,
                  float softness) {
  if (shape == UiShape::Rect && softness <= 0) return {};
  return {{static_cast<float>(shape) + 1, radius * list.scale, softness * list.scale, 0},
          {full.width * list.scale, full.height * list.scale}};
}

// Emits a quad; with a gradient, each corner takes the colour of its height in the full quad.
void Emit(const Corners& c, Color top, Color bottom, float radial, const Outline& o,
          std::vector<UiVertex>& out) {
  static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) {
    const float t = c.local[i].y;
    const Color colour =
        top == bottom ? top
                      : Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                              top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    out.push_back({c.p[i], c.uv[i], colour, c.local[i], radial, o.shape, o.size});
  }
}

// Whether the vertices from `first` on need the full UI shader: a triangle or star outline or
// a radial fill.
bool NeedAllShapes(const std::vector<UiVertex>& vertices, size_t first) {
  constexpr float kFirstFullShape = static_cast<float>(UiShape::Triangle) + 1;
  for (size_t i = first; i < vertices.size(); ++i)
    if (vertices[i].radialFill < 1 || vertices[i].shape.x >= kFirstFullShape - 0.5f) return true;
  return false;
}

Color Shaded(Color c, float shade) {
  return {std::min(c.r * shade, 1.0f), std::min(c.g * shade, 1.0f), std::min(c.b * shade, 1.0f),
          c.a};
}

}  // namespace

void UiGeometry::Quad(const UiDrawList& list, const UiDrawCommand& c, std::vector<UiVertex>& out) {
  UiRect r = c.rect;
  const UiRect full = r;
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
  const Color bottom = c.gradient ? c.gradientBottom : c.color;
  if (c.shadow > 0 && c.shadowColor.a > 0) {
    // The outline grown by half the blur, so the fade is centred on the element's own edge.
    const float grow = c.shadow * 0.5f;
    const UiRect s{full.x + c.shadowOffset.x - grow, full.y + c.shadowOffset.y - grow,
                   full.width + 2 * grow, full.height + 2 * grow};
    const UiShape outline = c.shape == UiShape::Rect ? UiShape::Rounded : c.shape;
    // The quad reaches half the blur past the outline, where the fade ends, so the shadow has no
    // edge of its own.
    const float reach = c.shadow * 0.5f;
    const UiRect q{s.x - reach, s.y - reach, s.width + 2 * reach, s.height + 2 * reach};
    const Vector2 over{reach / s.width, reach / s.height};
    Emit(Place(list, q, {0.5f, 0.5f}, {0.5f, 0.5f}, -over, Vector2(1, 1) + over,
               pivot + c.shadowOffset, c.rotationDegrees),
         c.shadowColor, c.shadowColor, 2,
         OutlineOf(list, outline, s, c.cornerRadius + grow, c.shadow), out);
  }
  Emit(Place(list, r, uv0, uv1, l0, l1, pivot, c.rotationDegrees), c.color, bottom, radial,
       OutlineOf(list, c.shape, full, c.cornerRadius, c.softness), out);
}

void UiGeometry::Icon(const UiDrawList& list, const UiDrawCommand& c, std::vector<UiVertex>& out) {
  const float side = std::min(c.rect.width, c.rect.height);
  const float x = c.rect.x + (c.rect.width - side) * 0.5f;
  const float y = c.rect.y + (c.rect.height - side) * 0.5f;
  const Vector2 centre{c.rect.x + c.rect.width * 0.5f, c.rect.y + c.rect.height * 0.5f};
  for (const UiIconPart& part : UiIconParts(c.icon)) {
    const UiRect r{x + part.x0 * side, y + part.y0 * side, (part.x1 - part.x0) * side,
                   (part.y1 - part.y0) * side};
    const Vector2 own{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // The part turns about its own centre, then the whole icon about the element's centre.
    Corners k = Place(list, r, {0, 0}, {1, 1}, {0, 0}, {1, 1}, own, part.degrees);
    if (c.rotationDegrees != 0) {
      const float a = c.rotationDegrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
      const Vector2 pivot{list.offsetX + centre.x * list.scale,
                          list.offsetY + centre.y * list.scale};
      for (Vector2& p : k.p) {
        const Vector2 d = p - pivot;
        p = pivot + Vector2{d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
      }
    }
    const Color colour = Shaded(c.color, part.shade);
    Emit(k, colour, colour, 2,
         OutlineOf(list, part.shape, r, part.param * side, std::max(c.softness, 0.0f)), out);
  }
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
      batches.push_back({bound, static_cast<uint32_t>(vertices.size()), 0, false});
    return place;
  };
  auto remap = [&vertices](size_t from, const UiAtlas::Place* place) {
    if (!place) return;
    for (size_t i = from; i < vertices.size(); ++i) vertices[i].uv = place->Map(vertices[i].uv);
  };
  // A command whose shapes need the other shader variant than its batch's starts a new batch.
  auto matchShapes = [&](size_t from) {
    const bool all = NeedAllShapes(vertices, from);
    UiBatch& last = batches.back();
    if (last.allShapes == all) return;
    if (last.first == from) {
      last.allShapes = all;
      return;
    }
    last.count = static_cast<uint32_t>(from) - last.first;
    batches.push_back({last.texture, static_cast<uint32_t>(from), 0, all});
  };
  const size_t firstBatch = batches.size();
  for (const UiDrawCommand& c : list.commands) {
    if (c.color.a <= 0 && !(c.gradient && c.gradientBottom.a > 0)) continue;
    if (c.kind == UiDrawCommand::Kind::Quad) {
      const UiAtlas::Place* place = nullptr;
      const size_t from = vertices.size();
      if (c.icon != UiIcon::None) {
        place = batchFor(white);
        Icon(list, c, vertices);
      } else {
        TextureRef tex = c.texture.empty() ? nullptr : Textures::Get(c.texture);
        place = batchFor(tex ? tex.get() : white);
        Quad(list, c, vertices);
      }
      remap(from, place);
      matchShapes(from);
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
             c.color, c.color, 2, {}, vertices);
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
