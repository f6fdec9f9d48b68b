#pragma once
// The robot's health, its weapons on show, the flight exhaust and the moments of the pick-up and
// landing animations. Everything it tells the game goes out through its static events (raised
// only with subscribers); the hub, HeroCtrl and the robot's animation events call it.
#include <vector>

#include "game/Prelude.h"

namespace game {

class HeroControllerExtension : public Component {
 public:
  using NormalizedHealth = Delegate<float>;  // health as a fraction of the maximum
  using PickedUpPerson = Delegate<>;
  using SwitchPerson = Delegate<>;
  using LandingEffect = Delegate<>;
  using SetPosition = Delegate<>;
  static inline Event<NormalizedHealth> NormalizedHealthLeft;
  static inline Event<PickedUpPerson> HasPickedUpPerson;
  static inline Event<SwitchPerson> SwitchPersons;
  static inline Event<LandingEffect> OnLandingEffect;
  static inline Event<SetPosition> OnSetPosition;

  // Editor values are half the health in play: both are doubled each time the component is
  // enabled.
  float healthLeft = 100;
  float totalHealth = 100;  // > 0
  GameObject* miniGun = nullptr;
  GameObject* rocketLauncher = nullptr;
  std::vector<GameObject*> flyParticles;
  bool weaponsShown = false;  // ShowWeaponary has run

  HeroControllerExtension();
  void OnEnable() override;

  // Ignored once the level has ended (failed or complete) and while the objective is read.
  void ApplyDamage(float damage);
  void AddHealth(float amount);  // cut at totalHealth
  void ShowWeaponary();
  void SetFlyParticles(bool check);

  // Animation events.
  void HasPickedUp();
  void SwitchPersonInHand();
  void HandleLandingEffect();
  void pickupAnimHandler();

  float NormalizedHealthValue() const { return totalHealth > 0 ? healthLeft / totalHealth : 0; }
};

}  // namespace game
