#pragma once
// How the speed boost shows: the follow camera's radial blur, speed lines rushing past the lens
// and the jets burning bigger and brighter. The hub switches it with the boost.
#include <vector>

#include "game/Prelude.h"

namespace engine {
class ParticleSystem;
class RadialBlur;
}  // namespace engine

namespace game {

class HeroControllerExtension;

class BoostEffect : public Component {
 public:
  RadialBlur* blur = nullptr;               // on the camera's lens
  GameObject* speedLines = nullptr;         // shown while boosting
  HeroControllerExtension* jets = nullptr;  // its flyParticles burn brighter
  float flameGain = 1.7f;                   // jet flame colour, size and speed while boosting

  void SetBoost(bool on);
  bool boosting() const { return boosting_; }

 private:
  struct Flame {
    ParticleSystem* system;
    Color color;
    float size, speed, rate;
  };
  void RememberFlames();

  bool boosting_ = false;
  std::vector<Flame> flames_;
};

}  // namespace game
