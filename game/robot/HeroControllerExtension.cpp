/*
 * Applies damage and healing to the robot's health, announcing the new fraction each time, and
 * passes the clips' named callbacks on as static events that other code can follow without a
 * reference to the robot.
 */
#include "game/robot/HeroControllerExtension.h"

#include <algorithm>

#include "game/robot/HeroCtrl.h"
#include "game/state/GameConstants.h"

namespace game {

HeroControllerExtension::HeroControllerExtension() {
  // The robot's animation clips call these by name.
  RegisterOperation("HasPickedUp", [this] { HasPickedUp(); });
  RegisterOperation("SwitchPersonInHand", [this] { SwitchPersonInHand(); });
  RegisterOperation("HandleLandingEffect", [this] { HandleLandingEffect(); });
  RegisterOperation("pickupAnimHandler", [this] { pickupAnimHandler(); });
}

void HeroControllerExtension::OnEnable() {
  // Doubling both keeps the fraction: 100 of 100 becomes 200 of 200, so damage of 50 takes a
  // quarter.
  healthLeft *= 2;
  totalHealth *= 2;
}

void HeroControllerExtension::ApplyDamage(float damage) {
  if (GameConstants::levelFailed || GameConstants::levelComplete) return;
  if (GameConstants::isReadingObjective) return;
  // Stops at zero, so listeners are not sent a negative fraction here.
  healthLeft = std::max(healthLeft - damage, 0.0f);
  NormalizedHealthLeft.Raise(healthLeft / totalHealth);
}

void HeroControllerExtension::AddHealth(float amount) {
  healthLeft = std::min(healthLeft + amount, totalHealth);
  NormalizedHealthLeft.Raise(healthLeft / totalHealth);
}

void HeroControllerExtension::ShowWeaponary() {
  weaponsShown = true;
  if (miniGun) miniGun->SetActive(true);
  if (rocketLauncher) rocketLauncher->SetActive(true);
}

void HeroControllerExtension::SetFlyParticles(bool check) {
  for (GameObject* p : flyParticles)
    if (p) p->SetActive(check);
}

void HeroControllerExtension::HasPickedUp() {
  HasPickedUpPerson.Raise();
}
void HeroControllerExtension::SwitchPersonInHand() {
  SwitchPersons.Raise();
}
void HeroControllerExtension::HandleLandingEffect() {
  OnLandingEffect.Raise();
}

void HeroControllerExtension::pickupAnimHandler() {
  // PickUp is cleared before the carrying controller goes in, and OnSetPosition is raised last, so
  // its listeners run after the switch.
  if (HeroCtrl* ctrl = GetComponent<HeroCtrl>()) {
    ctrl->SetPickUpAnimValue(false);
    ctrl->ChangeAnimator();
  }
  OnSetPosition.Raise();
}

}  // namespace game
