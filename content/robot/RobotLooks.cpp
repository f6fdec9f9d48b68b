#include "content/robot/RobotLooks.h"

#include <cmath>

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
const Scheme kWarning{{0.85f, 0.07f, 0.05f, 1}, {0.08f, 0.08f, 0.08f, 1}, {0.4f, 0.02f, 0.02f, 1}};

Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Panels of 32 px with dark seams and rivets, a diagonal accent band and a little wear.
TextureRef Plated(const std::string& name, const Scheme& s, bool hazard, uint32_t seed) {
  constexpr int kSize = 128;
  TextureCanvas c(kSize, kSize, s.base);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Color col = s.base;
      const int d = (x + y) % kSize;
      const bool band = hazard ? (d / 16) % 2 == 0 : (d >= 40 && d < 58);
      if (band) col = s.accent;
      const float wear = ProceduralTextures::Noise(x / 16.0f, y / 16.0f, 8, seed);
      col = Shade(col, 0.88f + 0.2f * wear);
      const int px = x % 32, py = y % 32;
      if (px == 0 || py == 0) col = s.trim;
      if ((px == 3 || px == 28) && (py == 3 || py == 28)) col = Shade(s.trim, 1.6f);
      c.Set(x, y, col);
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

void RegisterRobotLooks() {
  static bool done = false;
  if (done) return;
  done = true;
  for (size_t i = 0; i < RobotLookTextures().size(); ++i) {
    const Scheme s = kSchemes[i];
    const uint32_t seed = 71 + static_cast<uint32_t>(i);
    Textures::Register(RobotLookTextures()[i], [s, seed](std::string_view n) {
      return Plated(std::string(n), s, false, seed);
    });
  }
  Textures::Register(RobotWarningTexture(),
                     [](std::string_view n) { return Plated(std::string(n), kWarning, true, 90); });
}

const MaterialRef& RobotBodyMaterial() {
  static const MaterialRef material = [] {
    RegisterRobotLooks();
    return MakeMaterial({1, 1, 1, 1}, RobotLookTextures()[0]);
  }();
  return material;
}

}  // namespace content
