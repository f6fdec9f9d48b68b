/*
 * Builds fighters, a rocket and a shell from the registered combat templates and checks the
 * components they carry, lets each kind of fighter shoot at the templated robot hero, and then
 * feeds broken JSON to the combat settings loader. Templates are registered inside the TestWorld
 * set-up callback before they are instantiated by name, and the callback stores the new objects in
 * locals that the checks read afterwards. The settings test needs no world: it edits copies of the
 * good file, loads them and compares the error list with the log.
 */
#include "content/combat/CombatTemplates.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/combat/CombatSettings.h"
#include "content/robot/RobotHeroTemplate.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AI.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/HomingMissile_Launcher.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/RocketDamage_AreaHandler.h"
#include "game/combat/ShellRemover_Handler.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

GameObject* Make(const char* name) {
  return Instantiate(name, Vec3::zero, Quat::identity);
}

TEST(CombatTemplates, FightersCarryTheirMachineryClipsAndRocketVolume) {
  for (const char* name : {"Soldier", "EnemyRobot"}) {
    GameObject* f = nullptr;
    TestWorld w([&](Scene&) {
      content::RegisterCombatTemplates();
      f = Make(name);
    });
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->tag(), "Enemy");
    ASSERT_NE(f->GetComponent<game::AI>(), nullptr);
    // Stops the test when the effect is missing, because the next check reads the clip through
    // this pointer.
    ASSERT_NE(f->GetComponent<game::AI>()->footstepsFx, nullptr);
    EXPECT_NE(f->GetComponent<game::AI>()->footstepsFx->clip, nullptr) << name << " walks silently";
    EXPECT_NE(f->GetComponent<game::NPCAttack>()->muzzleFlash, nullptr);
    EXPECT_NE(f->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(f->GetComponent<Collider>(), nullptr);
    auto* anim = f->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"idle", "walk", "run", "shoot", "hit", "death"})
      EXPECT_NE(anim->GetState(clip), nullptr) << name << " " << clip;
    // Searched for in the children too, whereas the components above are asked for on the
    // fighter's own object.
    auto* area = f->GetComponentInChildren<game::RocketDamage_AreaHandler>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isEnemy);
    // One body at most, so the soldier dies animated and is counted.
    EXPECT_LT(f->GetComponent<game::CharacterDamage>()->bodies.size(), 2u);
  }
}

// The robot's own template, not a stand-in: its layer must be one the soldiers' sight and shots
// collide with, or they never see it and their bullets pass through it.
TEST(CombatTemplates, SoldiersAndEnemyRobotsFromTheirTemplatesFindAndShootTheRealRobot) {
  for (const char* name : {"Soldier", "EnemyRobot"}) {
    // Declared before the world, so the systems are destroyed after it.
    combat_test::CombatSystems systems;
    combat_test::Recorder* rec = nullptr;
    GameObject* fighter = nullptr;
    TestWorld w([&](Scene&) {
      content::RegisterCombatTemplates();
      content::RegisterRobotHeroTemplate();
      combat_test::FloorMesh();
      combat_test::Wall("Ground", {0, -0.5f, 0}, {60, 1, 60});  // the robot has a body that falls
      rec = combat_test::MakeRecorder();
      // The robot stands 20 units along +z from the fighter, which Make puts at the origin without
      // rotation.
      Instantiate("RobotHero", {0, 0, 20}, Quat::identity);
      fighter = Make(name);
    });
    // Sight is read once, after the eight seconds, while a single entry recorded in playerDamage
    // is enough for the second check.
    w.Seconds(8);
    EXPECT_TRUE(fighter->GetComponent<game::AI>()->CanSeeTarget()) << name;
    EXPECT_FALSE(rec->playerDamage.empty()) << name;
  }
}

TEST(CombatTemplates, RocketsAndShellsRideOnTheProjectileLayer) {
  GameObject *rocket = nullptr, *shell = nullptr;
  TestWorld w([&](Scene&) {
    content::RegisterCombatTemplates();
    rocket = Make("Rocket");
    shell = Make("Shell");
  });
  EXPECT_EQ(rocket->tag(), "Rocket");
  EXPECT_EQ(rocket->layer(), game::kProjectileLayer);
  EXPECT_NE(rocket->GetComponent<game::HomingMissile_Launcher>(), nullptr);
  EXPECT_TRUE(rocket->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(shell->layer(), game::kProjectileLayer);
  EXPECT_NE(shell->GetComponent<game::ShellRemover_Handler>(), nullptr);
}

TEST(CombatSettings, EveryBrokenValueIsAnErrorNamingFileAndKey) {
  const content::CombatSettings& shipped = content::CombatSettings::Shipped();
  EXPECT_TRUE(shipped.errors.empty());
  EXPECT_FLOAT_EQ(shipped.enemyRobot.hitPoints, 900);
  EXPECT_TRUE(shipped.enemyRobot.huntPlayer);

  std::ifstream in(engine::ContentLocation::DataFile("combat.json"));
  // Parsed once and kept unchanged; each case below edits its own copy, so a case can never
  // inherit the damage done by an earlier one.
  const nlohmann::json good = nlohmann::json::parse(in);
  testing_support::TempDir dir;
  // Each case pairs one edit with a part of the message it must cause. A fraction such as 2.5
  // shots counts as a wrong type and is not rounded. The range cases are valid JSON numbers: 1e300
  // is beyond a float's largest value of about 3.4e38, 30000000000 does not fit 32 bits, and
  // 18446744073709551615 is the largest unsigned 64-bit number, which would turn into -1 as a
  // signed one.
  struct Case {
    std::function<void(nlohmann::json&)> breakIt;
    const char* error;
  } cases[] = {
      {[](nlohmann::json& j) { j = "not an object"; }, "is not a JSON object"},
      {[](nlohmann::json& j) { j["soldier"]["hitPoints"] = "lots"; },
       "soldier: \"hitPoints\" has the wrong type"},
      {[](nlohmann::json& j) { j["enemyRobot"].erase("scale"); },
       "enemyRobot: \"scale\" is missing"},
      {[](nlohmann::json& j) { j["soldier"]["burstShots"] = 2.5; },
       "soldier: \"burstShots\" has the wrong type"},
      {[](nlohmann::json& j) { j["soldier"]["fireRate"] = 0; }, "must be positive"},
      {[](nlohmann::json& j) { j["soldier"]["hitPoints"] = 1e300; },
       "soldier: \"hitPoints\" is out of range"},
      {[](nlohmann::json& j) { j["soldier"]["burstShots"] = 30000000000LL; },
       "soldier: \"burstShots\" is out of range"},
      {[](nlohmann::json& j) { j["soldier"]["burstShots"] = 18446744073709551615ULL; },
       "soldier: \"burstShots\" is out of range"},
      {[](nlohmann::json& j) { j.erase("enemyRobot"); }, "enemyRobot must be an object"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = good;
    c.breakIt(j);
    const std::string path = (dir / "combat.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the same path.
    std::ofstream(path) << j.dump();
    // A new capture for each case, so the log check below cannot be met by a message from the case
    // before.
    LogCapture log;
    const content::CombatSettings s = content::CombatSettings::Load(path);
    // Exactly one error: a single broken value must not set off further complaints about the rest
    // of the file.
    ASSERT_EQ(s.errors.size(), 1u) << c.error;
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // message starts with the path.
    EXPECT_EQ(s.errors[0].rfind(path + ": ", 0), 0u) << s.errors[0];
    EXPECT_NE(s.errors[0].find(c.error), std::string::npos) << s.errors[0];
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
  }
  // Nothing has written no.json into the directory, so this covers a file that cannot be opened,
  // which must also come back as one error in the list.
  const content::CombatSettings missing = content::CombatSettings::Load((dir / "no.json").string());
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("no.json: cannot be read"), std::string::npos);
}

}  // namespace
