#pragma once
// The robot's health, weapons on show and carrying moments. Everything it tells the game goes out
// through its static events; the hub calls ShowWeaponary, ApplyDamage and AddHealth.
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

  float healthLeft = 100;
  float totalHealth = 100;
  bool weaponsShown = false;

  void ShowWeaponary() { weaponsShown = true; }
  void ApplyDamage(float damage) { ChangeHealth(-damage); }
  void AddHealth(float amount) { ChangeHealth(amount); }

 private:
  void ChangeHealth(float delta) {
    healthLeft = Mathf::Clamp(healthLeft + delta, 0.0f, totalHealth);
    NormalizedHealthLeft.Raise(healthLeft / totalHealth);
  }
};

}  // namespace game
