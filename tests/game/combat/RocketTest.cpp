/*
 * Follows homing rockets from the order at the launcher to the strike, in small worlds advanced by
 * measured stretches of game time. Launch builds the common scene, and its Fire orders a rocket
 * and waits until there is one to look at. A test then moves the world on and reads the rocket,
 * the scene's objects or the recorder. Tests create CombatSystems ahead of the world, so it is
 * destroyed after it.
 */
#include <gtest/gtest.h>

#include "content/combat/CombatTemplates.h"
#include "engine/motion/Tween.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/RocketDamage_AreaHandler.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/support/TestWorld.h"

namespace combat_test {
namespace {
using testing_support::TestWorld;

GameObject* Tagged(const char* name, const char* tag, const Vector3& at) {
  GameObject* o = GameObject::Create(name);
  o->SetTag(tag);
  o->transform().SetPosition(at);
  return o;
}

// Moves its object at a constant velocity every frame.
class Walker : public Component {
 public:
  Vector3 velocity{0};
  void Update() override {
    transform().SetPosition(transform().position() + velocity * Time::deltaTime());
  }
};

// An object that is destroyed but still listed in the scene is left out, so a count of 0 can mean
// removed or never made.
int Count(const char* name) {
  int n = 0;
  Scene& scene = *SceneManager::ActiveScene();
  for (size_t i = 0; i < scene.ObjectCount(); ++i)
    n += scene.ObjectAt(i)->name() == name && !scene.ObjectAt(i)->IsDestroyed();
  return n;
}

// A launcher at the origin, the distraction target far up the street, and `build` for the rest.
struct Launch {
  LauncherMechanics_Handler* launcher = nullptr;
  Recorder* rec = nullptr;
  // Must stay the last member: its constructor runs the lambda that sets `launcher` and `rec`.
  // Declared before them, their nullptr initialisers would run afterwards and wipe both.
  TestWorld w;
  explicit Launch(std::function<void()> build = {})
      : w([this, build](Scene&) {
          content::RegisterCombatTemplates();
          rec = MakeRecorder();
          GameObject* l = Tagged("Launcher", "Launcher", {0, 2, 0});
          launcher = l->AddComponent<LauncherMechanics_Handler>();
          launcher->rocketSpawn_Point = l;
          Tagged("RocketDistraction", "RocketDistraction", {0, 30, 200});
          if (build) build();
        }) {}
  HomingMissile_Launcher* Fire() {
    launcher->rocketLauncher_Clicked();
    // A rocket appears one second after its order, so 1.02 hands it over when it has barely flown.
    // Callers assert the result, since it is null when no rocket is found.
    w.Seconds(1.02);
    GameObject* r = GameObject::Find("Rocket");
    return r ? r->GetComponent<HomingMissile_Launcher>() : nullptr;
  }
};

// In the third row (3,4,0) and (0,5,0) both have a squared distance of 25 against 81 for the
// first, and the earlier of the two wins. The empty row stands for a null result.
TEST(HomingMissile, ChoosesTheNearestBySquaredDistanceAndTheFirstOfEquals) {
  struct Case {
    std::vector<Vector3> at;
    int expected;
  } cases[] = {{{{0, 0, 10}, {0, 0, 5}, {0, 0, 7}}, 1},
               {{{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}}, 0},
               {{{0, 0, 9}, {3, 4, 0}, {0, 5, 0}}, 1},
               {{}, -1}};
  for (const Case& c : cases) {
    TestWorld w([&](Scene&) {
      for (size_t i = 0; i < c.at.size(); ++i) Tagged("E", "Enemy", c.at[i]);
    });
    std::vector<GameObject*> list = GameObject::FindGameObjectsWithTag("Enemy");
    GameObject* got = HomingMissile_Launcher::Closest(list, Vec3::zero);
    // `expected` is an index in creation order, so this also relies on the tag lookup listing the
    // enemies in the order they were made.
    EXPECT_EQ(got, c.expected < 0 ? nullptr : list[static_cast<size_t>(c.expected)]);
  }
}

TEST(HomingMissile, WithNoEnemyFliesToTheDistraction) {
  CombatSystems systems;
  Launch l;
  HomingMissile_Launcher* rocket = l.Fire();
  ASSERT_NE(rocket, nullptr);
  EXPECT_FALSE(rocket->enemyFound);
  EXPECT_EQ(rocket->closestTarget, GameObject::Find("RocketDistraction"));
  EXPECT_EQ(rocket->closestTarget, rocket->noTarget);
}

TEST(HomingMissile, TakesItsDestinationWhenTheFirstLegEndsAndDoesNotFollowLater) {
  CombatSystems systems;
  GameObject* enemy = nullptr;
  Launch l([&] {
    enemy = Tagged("Runner", "Enemy", {0, 0, 30});
    enemy->AddComponent<Walker>()->velocity = {4, 0, 0};
  });
  HomingMissile_Launcher* rocket = l.Fire();
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->closestTarget, enemy);
  l.w.Seconds(0.6);  // the first leg is over
  const Vector3 taken = rocket->homingDestination;
  // At 4 a second the runner is near x = 4 when the rocket appears and near 6.5 now. A value above
  // 5 therefore rules out a destination fixed at launch.
  EXPECT_GT(taken.x, 5);  // the runner moved on during the launch and the first leg
  l.w.Seconds(1.2);
  EXPECT_LT(Vec3::Distance(rocket->transform().position(), taken), 0.01f);
  EXPECT_GT(enemy->transform().position().x, taken.x + 3);
}

TEST(Rockets, ThroughAnEnemysTriggerVolumeThenAStrikeDeals200Twice) {
  CombatSystems systems;
  Soldier s;
  Launch l([&] {
    s = MakeSoldier({0, 0, 25});
    GameObject* area = GameObject::Create("Area", &s.root->transform());
    area->transform().SetLocalPosition({0, 1, 0});
    auto* shape = area->AddComponent<SphereCollider>();
    // The sphere is centred on the soldier and reaches 3 out, so the rocket meets this volume
    // before the body inside it.
    shape->SetRadius(3);
    shape->SetIsTrigger(true);
    area->AddComponent<RocketDamage_AreaHandler>()->isEnemy = true;
  });
  l.rec->actAsHub = true;
  s.damage->hitPoints = 1000;
  l.Fire();
  l.w.Seconds(2);
  // 1000 less 200 for the volume and 200 for the strike leaves 600, while the recorder lists just
  // one strike.
  EXPECT_FLOAT_EQ(s.damage->hitPoints, 600);
  ASSERT_EQ(l.rec->rocketStrikes.size(), 1u);
  EXPECT_EQ(l.rec->rocketStrikes[0], s.root);
  EXPECT_EQ(Count("Rocket"), 0);
  EXPECT_GE(Count("Explosion"), 1);
}

TEST(Rockets, AWallStrikeExplodesWithoutRemovingTheRocket) {
  CombatSystems systems;
  // Nothing here is tagged Enemy, so the rocket heads for the distraction at z = 200 and the wall
  // stands in its way.
  Launch l([] { Wall("Wall", {0, 8, 40}, {30, 30, 1}); });
  HomingMissile_Launcher* rocket = l.Fire();
  ASSERT_NE(rocket, nullptr);
  l.w.Seconds(1.6);
  EXPECT_EQ(Count("Explosion"), 1);
  EXPECT_EQ(Count("Rocket"), 1);
  EXPECT_TRUE(l.rec->rocketStrikes.empty());
  EXPECT_GT(rocket->transform().position().z, 41);  // went on with its flight
}

// The orders fall at 0 and 0.9, so the rockets are due at 1.0 and 1.9 and are counted at 1.1 and
// 2.1. The button is still grey at 9.9 and back by 10.1, which shows that the second order did not
// put off the first one's ten seconds.
TEST(Launcher, GreysTheButtonForTenSecondsAndMakesEachRocketASecondAfterItsOrder) {
  CombatSystems systems;
  Launch l;
  l.launcher->rocketLauncher_Clicked();
  EXPECT_EQ(l.rec->rocketButton, std::vector<bool>{false});
  l.w.Seconds(0.9);
  EXPECT_EQ(Count("Rocket"), 0);
  l.launcher->rocketLauncher_Clicked();  // the launcher itself does not refuse a second order
  l.w.Seconds(0.2);
  EXPECT_EQ(Count("Rocket"), 1);
  l.w.Seconds(1);
  EXPECT_EQ(Count("Rocket"), 2);
  l.w.Seconds(7.8);
  EXPECT_EQ(l.rec->rocketButton, (std::vector<bool>{false, false}));
  l.w.Seconds(0.2);
  EXPECT_EQ(l.rec->rocketButton, (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace combat_test
