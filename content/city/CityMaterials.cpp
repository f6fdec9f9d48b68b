#include "content/city/CityMaterials.h"

#include <algorithm>
#include <string>

#include "content/city/CitySigns.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace content {
using namespace engine;

namespace {

// One board per row, white letters on blue with a white rim, in the order of CitySigns.
TextureRef SignAtlas(std::string_view name) {
  const int W = 512, H = CitySigns::kRowPixels * CitySigns::kCount;
  TextureCanvas c(W, H, {0.08f, 0.32f, 0.62f, 1});
  const Color rim{0.95f, 0.95f, 0.95f, 1};
  for (int row = 0; row < CitySigns::kCount; ++row) {
    const int y0 = row * CitySigns::kRowPixels, y1 = y0 + CitySigns::kRowPixels;
    const Color board = CitySigns::Board(row);
    c.FillRect(0, y0, W, y1, board);
    c.FillRect(0, y0, W, y0 + 6, rim);
    c.FillRect(0, y1 - 6, W, y1, rim);
    c.FillRect(0, y0, 6, y1, rim);
    c.FillRect(W - 6, y0, W, y1, rim);
    const std::string_view text = CitySigns::Text(row);
    float size = 72;
    Vector2 m = Font::MeasureText(text, size);
    if (m.x > W - 40) size *= (W - 40) / m.x, m = Font::MeasureText(text, size);
    Font::DrawToCanvas(
        c, text, {(W - m.x) * 0.5f, static_cast<float>(y0) + (CitySigns::kRowPixels - m.y) * 0.5f},
        size, {1, 1, 1, 1});
  }
  return std::move(c).Finish(std::string(name));
}

// Brick walls with a 4 x 4 grid of windows (a tile spans 12 m: four floors of 3 m), about a
// third of them lit from inside.
TextureRef BrickWithWindows(std::string_view name) {
  TextureRef brick = Textures::Get("BuildingBrick");
  const int S = 256, cell = S / 4;
  TextureCanvas c(S, S);
  if (brick && brick->width() == S && brick->height() == S) c.rgba = brick->pixels();
  for (int gy = 0; gy < 4; ++gy)
    for (int gx = 0; gx < 4; ++gx) {
      const int x0 = gx * cell + 16, y0 = gy * cell + 14, x1 = x0 + cell - 32, y1 = y0 + cell - 30;
      c.FillRect(x0 - 3, y0 - 3, x1 + 3, y1 + 6, {0.78f, 0.76f, 0.7f, 1});  // stone frame, sill
      const bool lit = ((gx * 7 + gy * 5 + gx * gy) % 3) == 0;
      for (int y = y0; y < y1; ++y) {
        const float t = static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
        const Color glass = lit ? Color{1.0f, 0.85f - 0.15f * t, 0.5f - 0.15f * t, 1}
                                : Color{0.3f - 0.12f * t, 0.4f - 0.15f * t, 0.5f - 0.15f * t, 1};
        for (int x = x0; x < x1; ++x) c.Set(x, y, glass);
      }
      c.FillRect(x0 + (x1 - x0) / 2 - 1, y0, x0 + (x1 - x0) / 2 + 1, y1, {0.3f, 0.28f, 0.26f, 1});
    }
  return std::move(c).Finish(std::string(name));
}

MaterialRef Textured(std::string_view texture, Color tint = {1, 1, 1, 1}) {
  return MakeMaterial(tint, texture);
}

}  // namespace

const MaterialRef& CityMaterials::Plain() {
  static const MaterialRef plain = MakeMaterial({1, 1, 1, 1});
  return plain;
}

const MaterialRef& CityMaterials::Glow() {
  static const MaterialRef glow = [] {
    MaterialRef m = MakeMaterial({1, 1, 1, 1});
    m->emissive = true;
    m->emission = 2;  // lamps glow
    return m;
  }();
  return glow;
}

const CityMaterials& CityMaterials::Get() {
  static const CityMaterials materials = [] {
    if (!Textures::Has(CitySigns::kTexture))
      Textures::Register(std::string(CitySigns::kTexture), SignAtlas);
    if (!Textures::Has("CityBrickWindows"))
      Textures::Register("CityBrickWindows", BrickWithWindows);
    CityMaterials m;
    m.road = Textured("Road");
    m.crossing = Textured("RoadCrossing");
    m.pavement = Textured("Sidewalk");
    m.grass = Textured("Grass");
    m.roof = Textured("Concrete");
    // The props (lamp posts, traffic lights, trees) have no colliders for the follow camera's
    // pull-in: they thin out as the camera comes near instead of filling the view from inside.
    constexpr float kPropFade = 1.5f;
    m.plain = std::make_shared<Material>(*Plain());
    m.plain->fadeNearCamera = kPropFade;
    m.glow = std::make_shared<Material>(*Glow());
    m.glow->fadeNearCamera = kPropFade;
    m.water = MakeMaterial({0.16f, 0.34f, 0.48f, 1});
    const char* looks[4] = {"BuildingWindowsDay", "BuildingGlass", "CityBrickWindows",
                            "BuildingWindowsNight"};
    for (int i = 0; i < 4; ++i) m.facades[i] = Textured(looks[i]);
    m.signs = Textured(CitySigns::kTexture);
    m.signs->emissive = true;  // boards are lit, readable in shade
    return m;
  }();
  return materials;
}

}  // namespace content
