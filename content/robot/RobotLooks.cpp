#include "content/robot/RobotLooks.h"

#include <cmath>

#include "content/figures/FigureAtlas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"

namespace content {
using namespace engine;
namespace {

struct Scheme {
  Color base, accent, trim;
};

// Robot 0: steel blue with yellow; 1: red with white; 2: olive with black; 3: white with
// orange; 4: black with gold.
const Scheme kSchemes[] = {
    {{0.27f, 0.42f, 0.62f, 1}, {0.95f, 0.78f, 0.15f, 1}, {0.16f, 0.2f, 0.26f, 1}},
    {{0.72f, 0.12f, 0.1f, 1}, {0.93f, 0.93f, 0.9f, 1}, {0.25f, 0.08f, 0.07f, 1}},
    {{0.36f, 0.42f, 0.22f, 1}, {0.1f, 0.1f, 0.09f, 1}, {0.2f, 0.23f, 0.12f, 1}},
    {{0.86f, 0.87f, 0.88f, 1}, {0.95f, 0.45f, 0.1f, 1}, {0.45f, 0.47f, 0.5f, 1}},
    {{0.12f, 0.12f, 0.13f, 1}, {0.85f, 0.66f, 0.2f, 1}, {0.05f, 0.05f, 0.06f, 1}},
};
const Scheme kEnemy{{0.2f, 0.2f, 0.22f, 1}, {0.78f, 0.08f, 0.06f, 1}, {0.06f, 0.06f, 0.07f, 1}};
const Scheme kWarning{{0.85f, 0.07f, 0.05f, 1}, {0.08f, 0.08f, 0.08f, 1}, {0.4f, 0.02f, 0.02f, 1}};

Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// The figure atlas (FigureAtlas.h) in a scheme's colours. The painted quadrant is one armour
// panel: a dark seam round its edge (every face of a part shows one, so parts read as plates), an
// inner seam, rivets, an accent band (hazard stripes on the warning look) and a little wear.
TextureRef Atlas(const std::string& name, const Scheme& s, bool hazard, uint32_t seed) {
  constexpr int kSize = kFigureAtlasSize, kHalf = kSize / 2;
  TextureCanvas c(kSize, kSize, {1, 1, 1, 1});
  for (int y = 0; y < kHalf; ++y)
    for (int x = 0; x < kHalf; ++x) {
      const float wear = ProceduralTextures::Noise(x / 16.0f, y / 16.0f, 8, seed);
      const bool flat = x < 40 && y < 40;  // the flat spot stays plain base
      const bool edge = x < 2 || y < 2 || x >= kHalf - 2 || y >= kHalf - 2;

      Color paint = s.base;
      const int d = x + y;
      const bool band = hazard ? (d / 18) % 2 == 0 : (d >= 150 && d < 176);
      if (band && !flat) paint = s.accent;
      if (!flat && y == 92 && x > 8 && x < kHalf - 8) paint = Shade(s.trim, 1.2f);
      const bool rivet = (x == 8 || x == kHalf - 9) && (y == kHalf - 9 || (y == 8 && x > 40));
      if (rivet) paint = Shade(s.trim, 1.8f);
      paint = Shade(paint, 0.9f + 0.16f * wear);
      c.Set(x, y, edge ? s.trim : paint);

      // Bare metal: brushed grey with a seam and bolts, darkened by each part's tint.
      const float brush = ProceduralTextures::Noise(x / 2.0f, y / 24.0f, 64, seed + 7);
      Color metal = Shade({0.55f, 0.56f, 0.58f, 1}, 0.9f + 0.15f * brush);
      if ((x == 10 || x == kHalf - 11) && (y == 10 || y == kHalf - 11)) metal = Shade(metal, 1.35f);
      c.Set(kHalf + x, y, edge ? Color{0.25f, 0.26f, 0.28f, 1} : metal);

      // Vent grille: slats in a frame of the metal.
      const bool frame = x < 14 || y < 14 || x >= kHalf - 14 || y >= kHalf - 14;
      Color vent = frame ? metal : ((y / 8) % 2 ? Color{0.07f, 0.07f, 0.08f, 1} : metal);
      c.Set(x, kHalf + y, edge ? Color{0.2f, 0.2f, 0.22f, 1} : vent);
    }
  return std::move(c).Finish(name);
}

}  // namespace

const std::vector<std::string>& RobotLookTextures() {
  static const std::vector<std::string> names{"RobotLook0", "RobotLook1", "RobotLook2",
                                              "RobotLook3", "RobotLook4"};
  return names;
}

const std::string& RobotWarningTexture() {
  static const std::string name = "RobotWarning";
  return name;
}

const std::string& EnemyRobotTexture() {
  static const std::string name = "EnemyRobotLook";
  return name;
}

void RegisterRobotLooks() {
  static bool done = false;
  if (done) return;
  done = true;
  for (size_t i = 0; i < RobotLookTextures().size(); ++i) {
    const Scheme s = kSchemes[i];
    const uint32_t seed = 71 + static_cast<uint32_t>(i);
    Textures::Register(RobotLookTextures()[i], [s, seed](std::string_view n) {
      return Atlas(std::string(n), s, false, seed);
    });
  }
  Textures::Register(RobotWarningTexture(),
                     [](std::string_view n) { return Atlas(std::string(n), kWarning, true, 90); });
  Textures::Register(EnemyRobotTexture(),
                     [](std::string_view n) { return Atlas(std::string(n), kEnemy, false, 97); });
}

const MaterialRef& RobotBodyMaterial() {
  static const MaterialRef material = [] {
    RegisterRobotLooks();
    return MakeMaterial({1, 1, 1, 1}, RobotLookTextures()[0]);
  }();
  return material;
}

}  // namespace content
