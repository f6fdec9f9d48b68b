/*
 * Arms the real robot, stands a soldier in its gun's aim line and checks that the gun reports him
 * and that one launcher click kills him. The order matters: the weapons are mounted, shown and
 * stepped before the aim line is read, because the soldier's place is worked out from it.
 */
#include "content/combat/RobotWeapons.h"

#include <gtest/gtest.h>

#include "content/combat/CombatTemplates.h"
#include "engine/physics/Physics.h"
#include "game/combat/CombatLayers.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/game/robot/RobotWorld.h"

namespace {
using namespace engine;

// The real robot, armed, with a soldier standing across its gun's aim line 15 m ahead.
TEST(RobotWeapons, TheArmedRobotsGunLocksOntoASoldierAheadAndARocketKillsIt) {
  combat_test::Recorder* rec = nullptr;
  robottest::RobotWorld w([&] {
    content::RegisterCombatTemplates();
    Physics::IgnoreLayerCollision(game::kRobotLayer, game::kProjectileLayer);
    rec = combat_test::MakeRecorder();
  });
  content::MountRobotWeapons(*w.robot);
  w.ext->ShowWeaponary();
  w.Steps(2);
  auto* gun = w.ext->miniGun->GetComponent<game::MiniGun_FireScript_Handler>();
  ASSERT_NE(gun, nullptr);
  const Vector3 start = gun->startPosition->position();
  const Vector3 end = w.ext->miniGun->transform().GetChild(0)->position();
  // The soldier's origin is at its feet, so it is set 1.2 below the point 15 units along the aim
  // line, which lets the line cross the body.
  const Vector3 across = start + Vec3::Normalized(end - start) * 15.0f - Vector3(0, 1.2f, 0);
  GameObject* soldier = Instantiate("Soldier", across, Quat::identity);
  ASSERT_NE(soldier, nullptr);

  w.Seconds(1);
  ASSERT_FALSE(rec->gunReports.empty());
  EXPECT_EQ(rec->gunReports.back(), soldier);

  rec->actAsHub = true;
  w.ext->rocketLauncher->GetComponent<game::LauncherMechanics_Handler>()->rocketLauncher_Clicked();
  w.Seconds(3);
  EXPECT_EQ(rec->kills, 1);
  // The template's tag is Enemy, so Untagged shows that the death changed it.
  EXPECT_EQ(soldier->tag(), "Untagged");
}

}  // namespace
