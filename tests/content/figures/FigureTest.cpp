// The jointed figures: soldiers, enemy robots, the missions' people and dogs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "content/combat/CombatTemplates.h"
#include "content/figures/DogFigure.h"
#include "content/figures/FigureClips.h"
#include "content/missions/MissionBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/CharacterDamage.h"
#include "tests/engine/anim/AnimTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// Depth-first search that tests the root itself before its children and returns the first object
// with that name, or null when there is none.
Transform* FindBelow(Transform& root, const std::string& name) {
  if (root.gameObject().name() == name) return &root;
  for (Transform* c : root.children())
    if (Transform* t = FindBelow(*c, name)) return t;
  return nullptr;
}

// Takes every vertex of every part into world space, so the pose and scale of the joints count.
// Each renderer must have a mesh. A figure without parts gives 1e9, which fails the ground checks
// instead of passing them.
float LowestPoint(GameObject& root) {
  std::vector<MeshRenderer*> parts;
  root.GetComponentsInChildren(parts);
  float low = 1e9f;
  for (MeshRenderer* r : parts)
    for (const Vertex& v : r->mesh->vertices())
      low = std::min(low, r->transform().TransformPoint(v.position).y);
  return low;
}

const char* const kClips[] = {"idle", "walk", "run", "shoot", "hit", "death", "stride", "flee"};

TEST(Figures, EveryFigureHasEveryJointItsClipsMoveAndStandsOnTheGround) {
  GameObject *soldier = nullptr, *robot = nullptr, *person = nullptr;
  TestWorld w([&](Scene&) {
    content::RegisterCombatTemplates();
    soldier = Instantiate("Soldier", {0, 0, 0}, Quat::identity);
    robot = Instantiate("EnemyRobot", {10, 0, 0}, Quat::identity);
    person = content::missions::Person(nullptr, "Walker", {{20, 0, 0}, 0},
                                       content::missions::palette::kCivilian);
  });
  for (GameObject* f : {soldier, robot, person}) {
    SCOPED_TRACE(f->name());
    for (const char* name : kClips) {
      auto clip = content::FigureClip(name);
      ASSERT_TRUE(clip) << name;
      // A track names the joint it moves, so the figure has to contain an object of that name for
      // every track of every clip.
      for (const JointTrack& track : clip->tracks())
        EXPECT_TRUE(FindBelow(f->transform(), track.joint)) << name << ": " << track.joint;
    }
    EXPECT_NEAR(LowestPoint(*f), 0, 0.05f) << "feet float or sink";
  }
  EXPECT_FALSE(content::FigureClip("moonwalk"));
}

TEST(Figures, FightersOfOneKindShareTheirMeshesLeftAndRightAlike) {
  std::vector<GameObject*> squad;
  TestWorld w([&](Scene&) {
    content::RegisterCombatTemplates();
    // Even numbers make soldiers and odd ones robots, so six fighters give three of each kind.
    for (int i = 0; i < 6; ++i)
      squad.push_back(
          Instantiate(i % 2 ? "EnemyRobot" : "Soldier", {3.f * i, 0, 0}, Quat::identity));
  });
  // Instances of one mesh in one material draw in one call: a squad of any size costs the
  // distinct pairs, so each kind must stay within its eight joints' worth.
  for (const char* kind : {"Soldier", "EnemyRobot"}) {
    // Compares addresses, not contents: two equal meshes built separately count as two pairs.
    // Three fighters of a kind must show at least 3 * 11 = 33 parts, yet use no more than 9 pairs
    // among them, which is possible only if they share.
    std::set<std::pair<const Mesh*, const Material*>> distinct;
    size_t parts = 0;
    for (GameObject* f : squad) {
      // Relies on an instance keeping its template's name. If it did not, distinct would stay
      // empty and pass, but the count of parts would be 0 and fail.
      if (f->name() != kind) continue;
      std::vector<MeshRenderer*> renderers;
      f->GetComponentsInChildren(renderers, true);
      for (MeshRenderer* r : renderers) distinct.insert({r->mesh.get(), r->material.get()});
      parts += renderers.size();
    }
    EXPECT_LE(distinct.size(), 9u) << kind;
    EXPECT_GE(parts, 3 * 11u) << kind << ": a jointed figure has a part on every joint";
  }
}

// The gun's line of fire in the world, at rest and when the shoot clip has raised it.
Vector3 GunLine(GameObject& fighter) {
  // A fighter without a Model child gives a zero vector, which fails the direction checks made on
  // the result.
  return fighter.transform().Find("Model")
             ? FindBelow(fighter.transform(), "Gun")->TransformDirection({0, 0, 1})
             : Vector3{0};
}

TEST(Figures, ShootRaisesTheRifleToTheAimAndDeathLaysTheBodyDown) {
  GameObject* soldier = nullptr;
  TestWorld w([&](Scene&) {
    content::RegisterCombatTemplates();
    soldier = Instantiate("Soldier", {0, 0, 0}, Quat::identity);
  });
  animtest::AnimationSystemScope animation;
  w.Frame();  // the soldier's behaviour starts and sets its clips up
  auto* anim = soldier->GetComponent<Animation>();
  ASSERT_TRUE(anim);
  anim->Play("idle");
  w.Seconds(0.5);
  const Vector3 low = GunLine(*soldier);
  // For a direction of length 1, a y below -0.35 means the gun points more than about 20 degrees
  // below level, while the z check makes sure it still points forward and not straight down.
  EXPECT_LT(low.y, -0.35f) << "at rest the rifle points at the ground ahead";
  EXPECT_GT(low.z, 0.3f);

  anim->Play("shoot");
  w.Seconds(0.25);
  const Vector3 aim = GunLine(*soldier);
  // A y within 0.2 is less than about 12 degrees off level, and a z above 0.95 is less than about
  // 18 degrees off straight ahead.
  EXPECT_LT(std::abs(aim.y), 0.2f) << "aimed level";
  EXPECT_GT(aim.z, 0.95f) << "aimed forward";
  const Vector3 muzzle = FindBelow(soldier->transform(), "MuzzleFlash")->position();
  EXPECT_GT(muzzle.y, 1.1f) << "at chest height";
  EXPECT_LT(muzzle.y, 1.6f);

  anim->Play("hit");
  w.Seconds(0.12);
  // The soldier faces +z, so an up axis that leans towards -z is a torso bent backwards.
  EXPECT_LT(FindBelow(soldier->transform(), "Torso")->up().z, -0.2f) << "thrown back by the hit";

  // A lethal hit plays the fall: the head ends near the ground behind the feet.
  auto* damage = soldier->GetComponent<game::CharacterDamage>();
  ASSERT_TRUE(damage);
  // Read before the damage, so the test proves that the head came down from standing height and
  // was not low already.
  const Vector3 headBefore = FindBelow(soldier->transform(), "Head")->position();
  damage->ApplyDamage(1e6f, {0, 0, -1}, {0, 0, 10}, nullptr, true, false, nullptr, 0);
  w.Seconds(1.5);
  const Vector3 head = FindBelow(soldier->transform(), "Head")->position();
  EXPECT_GT(headBefore.y, 1.6f);
  EXPECT_LT(head.y, 0.5f);
  EXPECT_LT(head.z, -0.8f);
}

TEST(Figures, TheWarDogsGallopWithTheRunnersClip) {
  GameObject* dog = nullptr;
  GameObject* runner = nullptr;
  TestWorld w([&](Scene&) {
    runner = content::missions::Person(nullptr, "Runner", {{0, 0, 0}, 0},
                                       content::missions::palette::kCriminal);
    // The dog hangs below the runner, so an Animation on the runner can reach the dog's legs by
    // name as well as the runner's own.
    dog = content::BuildDog(runner->transform(), "Dog");
  });
  animtest::AnimationSystemScope animation;
  EXPECT_NEAR(LowestPoint(*dog), 0, 0.05f);
  auto* anim = runner->AddComponent<Animation>();
  // One clip under one name carries both movements, so playing it once starts the runner and the
  // dog together.
  anim->AddClip(content::WithGallop(*content::FigureClip("flee")), "run");
  anim->Play("run");
  Transform* fore = FindBelow(dog->transform(), "DogLegFL");
  Transform* legL = FindBelow(runner->transform(), "LegL");
  std::set<int> foreAngles, legAngles;
  for (int i = 0; i < 12; ++i) {
    w.Seconds(0.05);
    // Sorts the lean of the leg into steps of 0.1, so 0.26 becomes 3 and -0.31 becomes -3. Over
    // twelve samples, 0.05 s apart, a still leg gives one value and slight jitter at most two
    // neighbouring ones, which is why three are asked for.
    foreAngles.insert(static_cast<int>(std::round(fore->up().z * 10)));
    legAngles.insert(static_cast<int>(std::round(legL->up().z * 10)));
  }
  EXPECT_GE(foreAngles.size(), 3u) << "the dog's legs swing";
  EXPECT_GE(legAngles.size(), 3u) << "the runner's legs swing";
}

}  // namespace
