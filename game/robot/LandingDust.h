#pragma once
// The dust a landing throws up: each time its object is shown (the hub shows it at the robot's
// feet on landing, and hides it half a second later), a ring of dust is emitted from there into
// a world-space emitter that outlives the showing, so the cloud settles in its own time.
#include "game/Prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class LandingDust : public Component {
 public:
  ParticleSystem* dust = nullptr;  // world space, emission off
  int count = 44;
  float lift = 0.35f;  // m above the feet, so the puffs are not half in the street

  void OnEnable() override;
};

}  // namespace game
