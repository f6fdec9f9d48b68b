/*
 * Tests how the minigun scans, locks and fires by turning it towards fixed targets and letting
 * frames pass. Range builds the scene and wires the gun to its effects and crosshairs, the Aim
 * methods turn the gun, and the Recorder collects one entry for each report the gun raises against
 * an enemy. A test aims, advances the world and then compares the gun's flags, the effects and the
 * report count. CombatSystems has to be declared before Range, which owns the world.
 */
#include <gtest/gtest.h>

#include "content/combat/CombatTemplates.h"
#include "engine/motion/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/robot/ShakeCamera.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/support/TestWorld.h"

namespace combat_test {
namespace {
using testing_support::TestWorld;

// The gun at (0, 1, 0) aims 40 m along its forward axis. Enemies A (ahead) and B (to the left),
// a wall to the right, open sky above.
struct Range {
  MiniGun_FireScript_Handler* gun = nullptr;
  Recorder* rec = nullptr;
  GameObject *a = nullptr, *b = nullptr;
  MeshRenderer* flash = nullptr;
  ParticleSystem* tracer = nullptr;
  ShakeCamera* cam = nullptr;
  // Declared last on purpose: its constructor runs the setup that fills in the pointers above. If
  // it came first, their nullptr initialisers would run afterwards and wipe them.
  TestWorld w;

  Range()
      : w([this](Scene&) {
          content::RegisterCombatTemplates();
          rec = MakeRecorder();
          a = &Wall("A", {0, 1, 20}, {2, 2, 2})->gameObject();
          b = &Wall("B", {-20, 1, 20}, {2, 2, 2})->gameObject();
          a->SetTag("Enemy");
          b->SetTag("Enemy");
          Wall("Wall", {20, 1, 20}, {2, 2, 2});
          cam = GameObject::Create("Camera")->AddComponent<ShakeCamera>();

          GameObject* start = GameObject::Create("Start");
          start->transform().SetPosition({0, 1, 0});
          GameObject* g = GameObject::Create("MiniGun");
          g->transform().SetPosition({0, 1, 0});
          // A child of the gun, so the end of the aim line turns with it and stays 40 m ahead
          // whatever Aim() does.
          GameObject::Create("AimEnd", &g->transform())->transform().SetLocalPosition({0, 0, 40});
          GameObject* front = GameObject::Create("Front", &g->transform());
          GameObject* f = GameObject::Create("Flash", &front->transform());
          flash = f->AddComponent<MeshRenderer>(Meshes::Sphere(0.1f), MakeMaterial({1, 1, 0, 1}));
          GameObject* t = GameObject::Create("Tracer", &g->transform());
          tracer = t->AddComponent<ParticleSystem>();
          GameObject* shells = GameObject::Create("ShellSpawn", &g->transform());

          gun = g->AddComponent<MiniGun_FireScript_Handler>();
          gun->startPosition = &start->transform();
          gun->miniGun_FrontSideRotator = front;
          gun->bulletTracer = t;
          gun->emptyShellSpawn_location = shells;
          gun->cam = cam;
          // Walks over pointers to members, so the four indicator objects are created, assigned
          // and switched off by the same two lines. They start inactive, and a test that finds one
          // active knows the gun did it.
          for (auto [field, name] : {std::pair{&MiniGun_FireScript_Handler::scanner, "Scanner"},
                                     {&MiniGun_FireScript_Handler::targetLocked, "Locked"},
                                     {&MiniGun_FireScript_Handler::greenCrossHair, "Green"},
                                     {&MiniGun_FireScript_Handler::redCrossHair, "Red"}}) {
            gun->*field = GameObject::Create(name);
            (gun->*field)->SetActive(false);
          }
        }) {
    w.Frame();
  }
  // Turns the gun to look from its own place at (0, 1, 0) to `at`. The change has no effect on the
  // gun's state until the world runs a frame.
  void Aim(const Vector3& at) {
    const Vector3 from{0, 1, 0};
    gun->transform().SetRotation(Quat::LookRotation(Vec3::Normalized(at - from)));
  }
  void AimA() { Aim({0, 1, 20}); }
  void AimB() { Aim({-20, 1, 20}); }
  void AimWall() { Aim({20, 1, 20}); }
  // Nearly straight up. The 1 m forward keeps the direction from being parallel to the up axis,
  // where a look rotation is not well defined.
  void AimSky() { Aim({0, 41, 1}); }
  // Waits 0.6 seconds, a little more than the half second of scanning, so the gun is left locked
  // and firing at A.
  void Lock() {
    AimA();
    w.Seconds(0.6);
  }
  size_t reports() const { return rec->gunReports.size(); }
  // Shells made so far minus those waiting in the pool: with 7 made and 2 available, 5 are out in
  // the scene.
  int shellsAlive() const { return ObjectPool::Size("Shell") - ObjectPool::Available("Shell"); }
};

TEST(MiniGun, LocksOnlyAfterHalfASecondOfScanningThenReportsOncePerFrame) {
  CombatSystems systems;
  Range r;
  r.AimA();
  // 0.45 seconds is just short of the half second, and the further 0.1 below brings the total to
  // 0.55, so the lock has to fall between the two checks.
  r.w.Seconds(0.45);
  EXPECT_EQ(r.reports(), 0u);
  EXPECT_TRUE(r.gun->scanner->activeSelf());
  EXPECT_FALSE(r.gun->isTargetLocked);
  r.w.Seconds(0.1);
  EXPECT_TRUE(r.gun->isTargetLocked);
  EXPECT_TRUE(r.gun->targetLocked->activeSelf());
  EXPECT_FALSE(r.gun->scanner->activeSelf());
  const size_t before = r.reports();
  r.w.Frames(10);
  EXPECT_EQ(r.reports() - before, 10u);
  EXPECT_EQ(r.rec->gunReports.back(), r.a);
  EXPECT_TRUE(r.gun->firing && r.flash->enabled() && r.tracer->emissionEnabled);
  EXPECT_TRUE(r.gun->redCrossHair->activeSelf());
  EXPECT_TRUE(r.cam->isShakeRunning);
}

TEST(MiniGun, AnEnemyLeftForOpenSkyDuringTheScanStillLocks) {
  CombatSystems systems;
  Range r;
  r.AimA();
  r.w.Seconds(0.2);
  r.AimSky();
  // Only 0.2 seconds were spent on the enemy, but the total is 0.6: the sky does not reset the
  // scan. The gun locks without reporting, as there is no enemy in its line.
  r.w.Seconds(0.4);
  EXPECT_TRUE(r.gun->isTargetLocked);
  EXPECT_EQ(r.reports(), 0u);
}

TEST(MiniGun, AfterALockSweepingOntoAnotherEnemyFiresAtItAtOnce) {
  CombatSystems systems;
  Range r;
  r.Lock();
  r.AimB();
  // A single frame is far too short for a new scan, so a report for B shows that the lock carried
  // over.
  r.w.Frame();
  EXPECT_EQ(r.rec->gunReports.back(), r.b);
}

TEST(MiniGun, AWallStopsTheFireAtOnceAndTheNextEnemyNeedsANewScan) {
  CombatSystems systems;
  Range r;
  r.Lock();
  r.AimWall();
  r.w.Frame();
  const size_t stopped = r.reports();
  EXPECT_FALSE(r.gun->firing || r.gun->isTargetLocked);
  EXPECT_FALSE(r.flash->enabled());
  EXPECT_FALSE(r.tracer->emissionEnabled);
  EXPECT_TRUE(r.gun->greenCrossHair->activeSelf());
  r.AimA();
  // 0.4 seconds is less than a full scan, so still no report shows that the wall discarded the
  // earlier lock and progress. The 0.2 seconds below take the new scan to 0.6 and past the limit.
  r.w.Seconds(0.4);
  EXPECT_EQ(r.reports(), stopped);
  r.w.Seconds(0.2);
  EXPECT_GT(r.reports(), stopped);
}

TEST(MiniGun, OpenSkyWhileFiringKeepsTheEffectsAndShellsButMakesNoReports) {
  CombatSystems systems;
  Range r;
  r.Lock();
  r.AimSky();
  r.w.Frame();
  // Counted after the frame in which the gun turned away, so a report from the turn itself does
  // not matter.
  const size_t before = r.reports();
  const int shellsMade = ObjectPool::Size("Shell");
  r.w.Seconds(1);
  EXPECT_EQ(r.reports(), before);
  EXPECT_TRUE(r.gun->firing && r.flash->enabled() && r.tracer->emissionEnabled);
  EXPECT_GT(r.shellsAlive(), 0);
  EXPECT_GE(ObjectPool::Size("Shell"), shellsMade);
}

TEST(MiniGun, TheFireButtonChangesNothing) {
  CombatSystems systems;
  Range r;
  // Pressed before the scan and released after the lock: the first must not shorten the scan and
  // the second must not stop the reports.
  r.gun->fireButton_State(true);
  r.AimA();
  r.w.Seconds(0.3);
  EXPECT_EQ(r.reports(), 0u);  // still scanning
  r.w.Seconds(0.3);
  r.gun->fireButton_State(false);
  const size_t before = r.reports();
  r.w.Frames(5);
  EXPECT_EQ(r.reports() - before, 5u);
  EXPECT_FALSE(r.gun->gunStartFiring);
}

TEST(MiniGun, KeepsAboutFiveShellsAliveWhileFiring) {
  CombatSystems systems;
  Range r;
  r.Lock();
  int most = 0;
  for (int f = 0; f < 180; ++f) {
    // The peak is taken over the frames, since the number alive rises and falls as shells are
    // spawned and returned.
    r.w.Frame();
    most = std::max(most, r.shellsAlive());
  }
  EXPECT_GE(most, 4);
  EXPECT_LE(most, 6);
  // Without reuse the pool would grow with each shell fired; it may exceed the highest allowed
  // peak by one.
  EXPECT_LE(ObjectPool::Size("Shell"), 7);  // despawned shells are reused
}

}  // namespace
}  // namespace combat_test
