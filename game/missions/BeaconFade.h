#pragma once
// A spot's beacon, a translucent beam over a ground ring: it fades while it stands between the
// follow camera and the robot, or the robot stands in it, so it never hides the robot.
#include "game/Prelude.h"

namespace engine {
class Material;
}

namespace game {

class BeaconFade : public Component {
 public:
  float shownAlpha = 0.45f;
  float fadedAlpha = 0.08f;
  float radius = 3;    // metres around the beam's axis that count as in the way
  float fadeRate = 6;  // alpha per second towards the wanted one

  void Start() override;
  void LateUpdate() override;

  // The flat line from the camera to the robot passes within `radius` of the beam.
  bool InTheWay() const;

 private:
  Transform* camera_ = nullptr;
  Transform* robot_ = nullptr;
  Material* material_ = nullptr;
};

}  // namespace game
