/*
 * Exercises soldiers through damage, behaviour, shooting, registration and respawning, each in a
 * small world built by a lambda and then advanced by frames or seconds. The soldier's parts are
 * reached through the Soldier handles that MakeSoldier fills in. Whether a test lays a floor mesh
 * decides much: with one the soldier hunts by itself, without one it stays idle and shoots only
 * when told to. Results are read from the components or from the recorder, which collects kills
 * and damage to the player.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/NPCSpawner.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/support/TestWorld.h"

namespace combat_test {
namespace {
using testing_support::TestWorld;

// With no attacker given, the hit comes from nobody in particular. Only the test about turning on
// the robot passes one.
void Hit(CharacterDamage& d, float amount, Transform* attacker = nullptr) {
  d.ApplyDamage(amount, Vec3::zero, Vec3::zero, attacker, true, false);
}

TEST(CharacterDamage, OnlyEveryThirtiethHitPlaysTheHitClip) {
  CombatSystems systems;
  Soldier s;
  TestWorld w([&](Scene&) { s = MakeSoldier({0, 0, 0}); });
  // Enough to outlast thirty hits of 1, so the clip checked below cannot be mixed up with a death.
  s.damage->hitPoints = 10000;
  for (int i = 1; i <= 29; ++i) Hit(*s.damage, 1);
  w.Frame();
  EXPECT_FALSE(s.anim->IsPlaying("hit"));
  Hit(*s.damage, 1);
  w.Frame();
  EXPECT_TRUE(s.anim->IsPlaying("hit"));
  EXPECT_EQ(s.damage->hitCount, 30);
}

TEST(CharacterDamage, AnAnimatedDeathUntagsAtOnceCountsOnceAndRemovesTheBodyLater) {
  CombatSystems systems;
  Soldier s;
  Recorder* rec = nullptr;
  TestWorld w([&](Scene&) {
    rec = MakeRecorder();
    Robot({0, 0, 10});
    s = MakeSoldier({0, 0, 0});
  });
  // Set by hand because this soldier has no navmesh and will not look for the robot itself.
  s.ai->lastVisibleTargetPosition = {0, 0, 10};
  s.attack->Fire();  // a burst under way ends with its soldier
  Hit(*s.damage, 200);
  EXPECT_EQ(s.root->tag(), "Untagged");
  EXPECT_EQ(rec->kills, 1);
  EXPECT_FLOAT_EQ(s.damage->hitPoints, 0);
  Hit(*s.damage, 200);  // the dead take nothing and are not counted again
  EXPECT_EQ(rec->kills, 1);
  w.Seconds(0.5);
  EXPECT_TRUE(s.anim->IsPlaying("death"));
  // Fire() shoots its first shot at once. The total is still 1 half a second later, so the death
  // cut off the rest of the burst.
  EXPECT_EQ(s.attack->shotsTotal, 1);
  // This brings the time since death to 1.9 with the body still there. The next step to 2.1 must
  // remove it, which puts the removal at about two seconds.
  w.Seconds(1.4);
  ASSERT_NE(GameObject::Find("Soldier"), nullptr);
  w.Seconds(0.2);
  EXPECT_EQ(GameObject::Find("Soldier"), nullptr);
}

TEST(CharacterDamage, ALimpDeathRaisesNothingAndKeepsTheTag) {
  CombatSystems systems;
  Soldier s;
  Recorder* rec = nullptr;
  TestWorld w([&](Scene&) {
    rec = MakeRecorder();
    s = MakeSoldier({0, 0, 0});
    // Rigidbodies on child parts end up in the soldier's `bodies`. Having them sends a fatal hit
    // down the ragdoll path instead of the animated death of the test above.
    for (const char* limb : {"Thigh", "Chest"}) {
      GameObject* part = GameObject::Create(limb, &s.root->transform());
      part->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
  });
  ASSERT_EQ(s.damage->bodies.size(), 2u);
  Hit(*s.damage, 500);
  EXPECT_EQ(rec->kills, 0);
  EXPECT_EQ(s.root->tag(), "Enemy");
  EXPECT_TRUE(s.damage->ragdollActive);
  // Kinematic until now, the parts are released to the physics by the death.
  EXPECT_FALSE(s.damage->bodies[0]->isKinematic());
}

TEST(CharacterDamage, APlayerHitBelowTwoThirdsTurnsTheSoldierOnTheRobot) {
  CombatSystems systems;
  Soldier s;
  GameObject* robot = nullptr;
  TestWorld w([&](Scene&) {
    robot = Robot({0, 0, 30});
    s = MakeSoldier({0, 0, 0});
  });
  // Starts away from the 0.5 expected at the end, so that the change made by turning on the robot
  // shows.
  s.ai->targetEyeHeight = 1.5f;
  // The share is taken before the hit lands: 100 and 80 of 100 turn nobody, 60 does.
  Hit(*s.damage, 20, &robot->transform());
  Hit(*s.damage, 20, &robot->transform());
  EXPECT_FALSE(s.ai->damaged);
  Hit(*s.damage, 20, &robot->transform());
  EXPECT_TRUE(s.ai->damaged && s.ai->playerAttacked && s.ai->hunting);
  EXPECT_EQ(s.ai->target, &robot->transform());
  EXPECT_FLOAT_EQ(s.ai->targetEyeHeight, 0.5f);
}

TEST(AI, ASoldierOffTheNavmeshLogsTheMessageAndStaysIdle) {
  CombatSystems systems;
  // Created before the world so that it also catches what is logged while the scene is built and
  // started.
  LogCapture log;
  Soldier s;
  TestWorld w([&](Scene&) {
    Robot({0, 0, 5});
    s = MakeSoldier({0, 0, 0});
  });
  w.Seconds(2);
  // Exactly one in two seconds: the message must not come back with every think step.
  EXPECT_EQ(log.Count(AI::kOffMeshMessage), 1);
  EXPECT_FALSE(s.ai->hunting);
  EXPECT_EQ(s.attack->shotsTotal, 0);
  EXPECT_EQ(s.root->transform().position(), Vector3(0, 0, 0));
}

// The robot stands ahead, behind and square to the side of a soldier at the origin, and only the
// one behind goes unnoticed.
TEST(AI, ASoldierStandingWatchDoesNotSeeBehindItsBack) {
  struct Case {
    Vector3 robotAt;
    bool huntsAfter;
  } cases[] = {{{0, 0, 15}, true}, {{0, 0, -15}, false}, {{12, 0, 0}, true}};
  for (const Case& c : cases) {
    CombatSystems systems;
    Soldier s;
    TestWorld w([&](Scene&) {
      FloorMesh();
      Robot(c.robotAt);
      s = MakeSoldier({0, 0, 0});
      // Shorter than the distances in the table, 12 and 15, so hearing cannot give the robot away
      // and sight alone decides.
      s.ai->listenRange = 3;
    });
    w.Seconds(1);
    EXPECT_EQ(s.ai->hunting, c.huntsAfter) << c.robotAt.x << "," << c.robotAt.z;
  }
}

// A gang switched on together would plan its paths all in one frame every think step: the
// soldiers keep the rhythm in groups of eight, the groups spread over the step, and every
// soldier still decides once a step.
TEST(AI, AGangStartedTogetherDecidesInGroupsOfEightSpreadOverTheStepEachOnceAStep) {
  CombatSystems systems;
  constexpr int kGang = 24;
  std::vector<Soldier> gang;
  GameObject* robot = nullptr;
  TestWorld w([&](Scene&) {
    FloorMesh();
    GameObject::Create("NPC Manager")->AddComponent<NPCRegistry>();
    robot = Robot({0, 0, 28}, false);
    for (int i = 0; i < kGang; ++i) {
      gang.push_back(MakeSoldier({-23 + 2.0f * static_cast<float>(i), 0, 0}));
      gang.back().ai->huntPlayer = true;
    }
  });
  // A soldier that decides sends itself to where it sees the robot: its destination moves on.
  std::vector<std::vector<int>> decisions(kGang);
  // A place no soldier is sent to, so the first real destination always counts as a decision.
  std::vector<Vector3> heading(kGang, Vector3(-1000));
  std::vector<int> perFrame;
  for (int frame = 0; frame < 60; ++frame) {
    // Moving the robot a little every frame makes each decision produce a new destination. With a
    // robot standing still, a repeated decision would look the same as none.
    robot->transform().SetPosition({0.01f * static_cast<float>(frame), 0, 28});
    w.Frame();
    perFrame.push_back(0);
    for (int i = 0; i < kGang; ++i) {
      const Vector3 d = gang[static_cast<size_t>(i)].ai->agent->destination();
      if (d == heading[static_cast<size_t>(i)]) continue;
      heading[static_cast<size_t>(i)] = d;
      decisions[static_cast<size_t>(i)].push_back(frame);
      ++perFrame.back();
    }
  }
  EXPECT_EQ(perFrame[0], kGang) << "each soldier decides as it starts";
  // Frame 0 is skipped because all 24 decide there as they start. After that no frame may hold
  // more than one group.
  EXPECT_LE(*std::max_element(perFrame.begin() + 1, perFrame.end()), 8);
  std::set<int> secondDecisions;
  for (int i = 0; i < kGang; ++i) {
    SCOPED_TRACE(i);
    const std::vector<int>& at = decisions[static_cast<size_t>(i)];
    ASSERT_GE(at.size(), 3u);
    secondDecisions.insert(at[1]);
    // The gap between the first and second decision holds the group's shift, so the steady step is
    // checked from the third on. At 60 frames a second, 18 frames make 0.3 s.
    for (size_t k = 2; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 18);  // 0.3 s
  }
  EXPECT_EQ(secondDecisions.size(), 3u) << "three groups of eight, each at its own frame";
  EXPECT_EQ(decisions[0][1], 18) << "the first group keeps the unshifted rhythm";
}

TEST(AI, AHuntingSoldierRunsAtTheRobotAndShootsIt) {
  CombatSystems systems;
  Soldier s;
  Recorder* rec = nullptr;
  TestWorld w([&](Scene&) {
    FloorMesh();
    rec = MakeRecorder();
    Robot({0, 0, 24});
    s = MakeSoldier({0, 0, -10});
    s.ai->huntPlayer = true;
    // Without scatter the shots go where the soldier aims, so damage to the player does not hang
    // on luck.
    s.attack->inaccuracy = 0;
  });
  w.Seconds(1);
  EXPECT_GT(s.root->transform().position().z, -9);  // closing in: 34 m is beyond its range
  w.Seconds(6);
  EXPECT_LT(Vec3::Distance(s.root->transform().position(), {0, 0, 24}), 25.5f);
  ASSERT_FALSE(rec->playerDamage.empty());
  for (float d : rec->playerDamage) EXPECT_TRUE(d >= s.attack->damage && d <= 2 * s.attack->damage);
}

// A soldier left to its gun: off the navmesh its behaviour stays idle, so only Fire() shoots.
struct Range {
  Soldier s;
  Recorder* rec = nullptr;
  GameObject* robot = nullptr;
  // Comes last because building it fills in the three members above, as in the rocket tests'
  // Launch.
  TestWorld w;
  Range(bool wall, bool robotHealth, const Vector3& robotAt = {0, 0, 10})
      : w([&](Scene&) {
          rec = MakeRecorder();
          robot = Robot(robotAt, robotHealth);
          if (wall) Wall("Wall", {0, 1, 5}, {4, 4, 0.5f});
          s = MakeSoldier({0, 0, 0});
        }) {
    s.ai->lastVisibleTargetPosition = robotAt;
    w.Frame();
  }
};

// With 3 burst shots and 2 random ones a burst has 3 or 4 shots, never 5: the random part adds 0
// or 1. Twelve bursts give both sizes a chance to turn up.
TEST(NPCAttack, BurstsFireBurstShotsPlusUpToRandomShotsLessOneFireRateApart) {
  CombatSystems systems;
  Range r(false, true);
  NPCAttack& gun = *r.s.attack;
  gun.burstShots = 3;
  gun.randomShots = 2;
  gun.fireRate = 0.1f;
  std::set<int> sizes;
  for (int burst = 0; burst < 12; ++burst) {
    const int before = gun.shotsTotal;
    std::vector<float> times;
    gun.Fire();
    // The first shot falls inside Fire() itself, so its time is noted here. Later ones show as a
    // rise of shotsTotal across a frame.
    times.push_back(Time::time());
    // The limit of 120 frames ends the loop even if the burst never reports that it is done.
    for (int f = 0; f < 120 && !gun.doneShooting; ++f) {
      const int n = gun.shotsTotal;
      r.w.Frame();
      if (gun.shotsTotal > n) times.push_back(Time::time());
    }
    sizes.insert(gun.shotsTotal - before);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.1f - 1e-4f);
    r.w.Seconds(0.3);
  }
  EXPECT_EQ(sizes, (std::set<int>{3, 4}));
}

// All three shots count, flash and set hitObject, whether they meet the robot or the wall. Only a
// clear line to a robot with health reports damage to the player.
TEST(NPCAttack, WhatAShotDamagesDependsOnWhatItHitsNotOnWhetherItSounds) {
  struct Case {
    const char* name;
    bool wall, robotHealth;
    size_t reports;
  } cases[] = {{"clear line", false, true, 1},
               {"wall between", true, true, 0},
               {"Player tag without health", false, false, 0}};
  for (const Case& c : cases) {
    CombatSystems systems;
    Range r(c.wall, c.robotHealth);
    r.s.attack->inaccuracy = 0;
    r.s.attack->Fire();
    EXPECT_EQ(r.rec->playerDamage.size(), c.reports) << c.name;
    EXPECT_EQ(r.s.attack->shotsTotal, 1) << c.name;
    EXPECT_TRUE(r.s.attack->mFlashState) << c.name;
    EXPECT_TRUE(r.s.attack->hitObject) << c.name;
  }
}

TEST(NPCAttack, WithinPointBlankRangeShotsAimAtTheLastSeenSpotItself) {
  struct Case {
    Vector3 robotAt;
    bool exact;
  } cases[] = {{{0, 0, 2}, true}, {{0, 0, 12}, false}};
  for (const Case& c : cases) {
    CombatSystems systems;
    Range r(false, true, c.robotAt);
    NPCAttack& gun = *r.s.attack;
    gun.inaccuracy = 3;
    float raised = 0;
    for (int i = 0; i < 40; ++i) {
      gun.Fire();
      if (c.exact) {
        EXPECT_EQ(gun.targetPos, c.robotAt);
      }
      // Builds the mean height of forty aims. Beyond point-blank range the single aims scatter,
      // but their mean should stay within 1 of the target's eye height, while up close each aim
      // equals the spot on the ground exactly.
      raised += gun.targetPos.y / 40;
      r.w.Seconds(0.2);
    }
    if (!c.exact) {
      EXPECT_NEAR(raised, r.s.ai->targetEyeHeight, 1.0f);
    }
  }
}

}  // namespace
}  // namespace combat_test

namespace combat_test {
namespace {

TEST(NPCRegistry, ListsLivingSoldiersAndForgetsTheDeadAndTheRemoved) {
  CombatSystems systems;
  Soldier a, b, c;
  NPCRegistry* registry = nullptr;
  TestWorld w([&](Scene&) {
    registry = GameObject::Create("NPC Manager")->AddComponent<NPCRegistry>();
    a = MakeSoldier({0, 0, 0}, "A");
    b = MakeSoldier({5, 0, 0}, "B");
    c = MakeSoldier({9, 0, 0}, "C");
    c.ai->factionNum = 2;
  });
  w.Frame();
  ASSERT_EQ(registry->Npcs.size(), 3u);
  // Asked on behalf of faction 1, the registry passes over A and B, though they are nearer, and
  // returns C at distance 9. With a reach of 5, C is too far and the answer is null.
  EXPECT_EQ(registry->ClosestHostile({0, 0, 0}, 1, 20), c.ai);
  EXPECT_EQ(registry->ClosestHostile({0, 0, 0}, 1, 5), nullptr);
  c.damage->ApplyDamage(500, Vec3::zero, Vec3::zero, nullptr, true, false);
  // A death takes the soldier off the list at once, with no frame in between. For the destroyed B
  // the list is read after a frame.
  EXPECT_EQ(registry->Npcs.size(), 2u);
  Destroy(b.root);
  w.Frame();
  EXPECT_EQ(registry->Npcs, std::vector<AI*>{a.ai});
}

TEST(NPCSpawner, KeepsItsCountAliveAndReplacesEachDeathAfterItsDelay) {
  CombatSystems systems;
  NPCSpawner* spawner = nullptr;
  TestWorld w([&](Scene&) {
    Templates::Register("TestSoldier", [](Transform*) { return MakeSoldier({0, 0, 0}).root; });
    GameObject* manager = GameObject::Create("NPC Manager");
    manager->AddComponent<NPCRegistry>();
    spawner = manager->AddComponent<NPCSpawner>();
    spawner->npcTemplate = "TestSoldier";
    spawner->maxActive = 2;
    spawner->respawnDelay = 1;
    for (float x : {-5.f, 5.f}) {
      spawner->spawnPoints.push_back(&GameObject::Create("Point")->transform());
      spawner->spawnPoints.back()->SetPosition({x, 0, 0});
    }
  });
  w.Frame();
  std::vector<GameObject*> living = GameObject::FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(living.size(), 2u);
  EXPECT_TRUE(living[0]->GetComponent<AI>()->spawned);
  living[0]->GetComponent<CharacterDamage>()->ApplyDamage(500, Vec3::zero, Vec3::zero, nullptr,
                                                          true, false);
  // NpcsSpawned follows the living and drops with the death, while totalSpawned keeps adding up:
  // two at the start and one replacement make 3.
  EXPECT_EQ(spawner->NpcsSpawned, 1);
  w.Seconds(1.1);
  EXPECT_EQ(spawner->NpcsSpawned, 2);
  EXPECT_EQ(spawner->totalSpawned, 3);
  // Two again, as the dead soldier lost its Enemy tag when it died.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
}

}  // namespace
}  // namespace combat_test
