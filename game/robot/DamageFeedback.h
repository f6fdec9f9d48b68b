#pragma once
// What a hit on the robot shows: sparks where the shot struck, a red flash on the screen's edge on
// the side it came from, and, while health is at or below `smokeBelow`, smoke rising from the
// robot. Listens to the enemies' shots itself; a shot counts only when it took health.
#include "game/Prelude.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DamageFlash;
class HeroControllerExtension;

class DamageFeedback : public Component {
 public:
  HeroControllerExtension* health = nullptr;  // found on the same object when not set
  ParticleSystem* sparks = nullptr;           // world space, emitted per hit
  GameObject* smoke = nullptr;                // shown while health is low
  DamageFlash* flash = nullptr;               // the HUD's edge flash
  float smokeBelow = 0.4f;                    // health fraction
  float chestHeight = 2.6f;                   // m above the robot's origin where sparks fly
  int hitsShown = 0;                          // for tests and the state dump

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void ShotFrom(Vector3 muzzle);

 private:
  float lastHealth_ = -1;
};

}  // namespace game
