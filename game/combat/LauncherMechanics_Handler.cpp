/*
 * An order raises SetRocketButton with false and starts two independent coroutines, one for the
 * button's return and one for the rocket. The click itself is not checked against the cooldown,
 * which therefore rests on the event's listeners.
 */
#include "game/combat/LauncherMechanics_Handler.h"

#include "game/menus/SoundManager.h"
#include "game/services/Vibration.h"

namespace game {

void LauncherMechanics_Handler::rocketLauncher_Clicked() {
  ++rocketsOrdered;
  SetRocketButton.Raise(false);
  StartCoroutine(ButtonTimer());
  StartCoroutine(Launch());
}

Routine LauncherMechanics_Handler::ButtonTimer() {
  co_await WaitForSeconds(kButtonCooldown);
  SetRocketButton.Raise(true);
}

Routine LauncherMechanics_Handler::Launch() {
  if (SoundManager::instance) SoundManager::instance->SetRocketFiredSound(true);
  co_await WaitForSeconds(kLaunchDelay);
  // Tested after the wait, so without a spawn point the sound still plays but no rocket or
  // vibration follows.
  if (!rocketSpawn_Point) co_return;
  // Rocket templates are built unrotated, so identity is the template's own orientation.
  Instantiate(rocket, rocketSpawn_Point->transform().position(), Quat::identity);
  Vibration::Rocket();
}

}  // namespace game
