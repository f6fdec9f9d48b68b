#pragma once
// The HUD's hit warning: a red glow on the edge of the screen on the side a hit came from (left,
// right, ahead at the top, behind at the bottom), fading over `fadeTime` seconds.
#include <array>

#include "game/Prelude.h"

namespace engine {
class Image;
}

namespace game {

class DamageFlash : public Component {
 public:
  enum Side { Left, Right, Top, Bottom };
  std::array<Image*, 4> edges{};  // by Side; hidden while clear
  Transform* view = nullptr;      // the camera the sides are seen from
  float peakAlpha = 0.85f;
  float fadeTime = 0.6f;  // seconds, unscaled (a slowed last kill still fades)

  void Flash(Vector3 from);
  void Update() override;

  // The side a hit from `from` shows on, for a viewer at `at` looking along `forward`.
  static Side SideOf(Vector3 from, Vector3 at, Vector3 forward);

 private:
  std::array<float, 4> alpha_{};
};

}  // namespace game
