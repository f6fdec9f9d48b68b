/*
 * Builds a fighter's body from simple blocks and rods hung on the joints of the shared human
 * skeleton. BuildFighterModel makes a scaled "Model" child, builds the skeleton, dresses its
 * joints as robot or soldier, hangs the gun on the right forearm with a hidden flash at its
 * muzzle, and puts the clips on the root. The skeleton comes first because the meshes and the gun
 * are parented to its joints. The armour and flash materials are created once and shared, so
 * changing one alters the fighters that use it.
 */
#include "content/combat/FighterModel.h"

#include <map>
#include <memory>
#include <string>

#include "content/figures/FigureClips.h"
#include "content/figures/FigureMesh.h"
#include "content/figures/HumanFigure.h"
#include "content/robot/RobotLooks.h"
#include "content/robot/RobotModel.h"
#include "engine/anim/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using namespace engine;

constexpr float kPersonHeight = 1.85f;  // the figure's own height; fighters are scaled to 2 m

// The values are matched to the fields of HumanLook by position, so a field added or moved there
// must be followed here. The static object makes the returned reference safe to keep.
const HumanLook& SoldierLook() {
  static const HumanLook look{"soldier",
                              {0.3f, 0.35f, 0.22f, 1},
                              {0.26f, 0.3f, 0.2f, 1},
                              {0.82f, 0.62f, 0.47f, 1},
                              {0.15f, 0.1f, 0.06f, 1},
                              {0.12f, 0.1f, 0.08f, 1},
                              Headgear::Helmet,
                              {0.22f, 0.26f, 0.16f, 1},
                              true,
                              true};
  return look;
}

const MaterialRef& EnemyArmour() {
  static const MaterialRef m = [] {
    // The robot looks are registered before the material asks for the robot texture by name. White
    // leaves that texture untinted.
    RegisterRobotLooks();
    return MakeMaterial({1, 1, 1, 1}, EnemyRobotTexture());
  }();
  return m;
}

const MaterialRef& Flash() {
  static const MaterialRef m = [] {
    auto f = MakeMaterial({1, 0.85f, 0.3f, 1});
    // Emissive, so the flash shows its full colour whatever the light around it.
    f->emissive = true;
    return f;
  }();
  return m;
}

// Hangs a mesh on a joint as a child at the joint's origin, so the shapes in `build` are placed
// relative to the joint. A key must stand for one shape only, since both limbs of a pair pass the
// same one. The suffix tells apart two parts on one joint, such as the torso's armour and its
// lights.
void Dress(Transform& joint, const std::string& key, const MaterialRef& material,
           const std::function<void(FigureMesh&)>& build, const char* suffix = "Mesh") {
  MeshRef mesh = CachedFigureMesh(key, build);
  GameObject* part = GameObject::Create(joint.gameObject().name() + suffix, &joint);
  part->AddComponent<MeshRenderer>(std::move(mesh), material);
}

// The enemy robot: a heavy frame on the human joints, gunmetal plates with red hazard bands,
// a red visor and chest lights, thick limbs (one mesh a pair, as for people).
void DressEnemyRobot(const FigureJoints& j) {
  const MaterialRef& armour = EnemyArmour();
  // The lights use another material than the armour, so they need a mesh of their own on the
  // torso.
  const MaterialRef& lights = RobotLightMaterial();
  constexpr Color kPaint{1, 1, 1, 1}, kSteel{0.5f, 0.5f, 0.52f, 1}, kRed{1, 0.12f, 0.08f, 1};
  Dress(*j.hips, "enemyRobot.hips", armour, [&](FigureMesh& m) {
    m.Block({0, -0.02f, 0}, {0.42f, 0.22f, 0.26f}, kSteel, Finish::Metal, {0.04f});
  });
  Dress(*j.torso, "enemyRobot.torso", armour, [&](FigureMesh& m) {
    m.Rod({0, 0.08f, 0}, 0.12f, 0.16f, kSteel, Finish::Metal);
    m.Block({0, 0.36f, 0.01f}, {0.5f, 0.4f, 0.32f}, kPaint, Finish::Paint, {0.05f, {1.25f, 1.1f}});
    m.Block({0, 0.36f, -0.2f}, {0.32f, 0.3f, 0.12f}, kSteel, Finish::Vent, {0.02f});
    m.Block({0, 0.74f, 0.03f}, {0.2f, 0.16f, 0.22f}, kPaint, Finish::Paint,
            {0.03f, {0.8f, 0.8f}});  // the head: a low, wedge-shaped sensor block
    m.Block({0, 0.66f, 0.02f}, {0.1f, 0.06f, 0.1f}, kSteel, Finish::Metal, {0.01f});
  });
  Dress(
      *j.torso, "enemyRobot.lights", lights,
      [&](FigureMesh& m) {
        // The head block is centred at 0.03 and 0.22 deep, so its front is near 0.14; the visor is
        // centred there to stand out from it.
        m.Block({0, 0.75f, 0.14f}, {0.16f, 0.035f, 0.02f}, kRed, Finish::Plain, {0.005f});
        for (float x : {-0.12f, 0.12f})
          m.Block({x, 0.44f, 0.18f}, {0.05f, 0.05f, 0.02f}, kRed, Finish::Plain, {0.005f});
      },
      "Lights");
  // The limb shapes are centred on x = 0, so the same mesh fits the left and the right side. A
  // part set off to one side would need a key for each side.
  for (size_t i = 0; i < 2; ++i) {
    Dress(*j.arm[i], "enemyRobot.arm", armour, [&](FigureMesh& m) {
      m.Block({0, 0.02f, 0}, {0.2f, 0.16f, 0.22f}, kPaint, Finish::Paint, {0.04f, {0.8f, 0.85f}});
      m.Block({0, -0.16f, 0}, {0.1f, 0.26f, 0.11f}, kSteel, Finish::Metal, {0.02f});
    });
    Dress(*j.foreArm[i], "enemyRobot.forearm", armour, [&](FigureMesh& m) {
      m.Ball({0, 0, 0}, Vector3(0.06f), kSteel, Finish::Metal, {0, 0, 0}, 8, 4);
      m.Block({0, -0.14f, 0}, {0.13f, 0.26f, 0.14f}, kPaint, Finish::Paint,
              {0.03f, {0.85f, 0.85f}});
      m.Block({0, -0.3f, 0.01f}, {0.09f, 0.08f, 0.09f}, kSteel, Finish::Metal, {0.02f});
    });
    Dress(*j.leg[i], "enemyRobot.leg", armour, [&](FigureMesh& m) {
      m.Block({0, -0.2f, 0}, {0.16f, 0.42f, 0.18f}, kPaint, Finish::Paint, {0.04f, {1.15f, 1.1f}});
    });
    Dress(*j.shin[i], "enemyRobot.shin", armour, [&](FigureMesh& m) {
      m.Block({0, 0, 0.05f}, {0.1f, 0.09f, 0.08f}, kSteel, Finish::Metal, {0.02f});
      m.Block({0, -0.2f, 0}, {0.15f, 0.36f, 0.17f}, kPaint, Finish::Paint, {0.03f, {1.15f, 1.15f}});
      m.Block({0, -0.41f, 0.04f}, {0.16f, 0.08f, 0.28f}, kSteel, Finish::Metal, {0.02f});
    });
  }
}

}  // namespace

// Call it once for a root, as each call adds another "Model" child and another Animation. The
// returned pointer belongs to the flash object under the gun.
FighterModel BuildFighterModel(GameObject& root, FighterLook look, float scale) {
  const bool robot = look == FighterLook::Robot;
  FighterModel model;

  GameObject* body = GameObject::Create("Model", &root.transform());
  // Scale 1 gives 2 / 1.85 = 1.081, which brings the 1.85 m figure to 2 m; scale 1.5 gives 3 m.
  // The gun hangs below this object and grows with it.
  body->transform().SetLocalScale(Vector3(scale * 2.0f / kPersonHeight));
  const FigureJoints joints = BuildFigureSkeleton(body->transform(), {0, kFigureHipHeight, 0});
  if (robot)
    DressEnemyRobot(joints);
  else
    DressHuman(joints, SoldierLook());

  // The weapon lies along the right forearm, its stock towards the elbow: held low at rest and
  // levelled when the clips raise the forearm to aim. Its +Z is the line of fire.
  GameObject* gun = GameObject::Create("Gun", joints.foreArm[1]);
  // The robot's weapon sits further forward to clear its thicker forearm.
  gun->transform().SetLocalPosition({0, -0.27f, robot ? 0.08f : 0.06f});
  // The forearm hangs along -Y, and 90 degrees about X turns the gun's +Z that way, towards the
  // hand.
  gun->transform().SetLocalEulerAngles({90, 0, 0});
  // Must agree with the barrels below, as the flash is placed from it: the cannon's rod ends at
  // 0.3 + 0.2 = 0.5, the rifle's at 0.37 + 0.09 = 0.46.
  const float muzzle = robot ? 0.5f : 0.46f;
  if (robot)
    Dress(gun->transform(), "enemyRobot.cannon", EnemyArmour(), [&](FigureMesh& m) {
      // The body ends at 0.15 and the barrel starts at 0.1, so the overlap leaves no gap.
      m.Block({0, 0, -0.05f}, {0.12f, 0.12f, 0.4f}, {0.5f, 0.5f, 0.52f, 1}, Finish::Metal, {0.02f});
      m.Rod({0, 0, 0.3f}, 0.045f, 0.4f, {0.3f, 0.3f, 0.32f, 1}, Finish::Metal, {90, 0, 0}, 8);
      // The thicker collar runs back from the muzzle, 0.42 to 0.5, and ends flush with the barrel.
      m.Rod({0, 0, muzzle - 0.04f}, 0.06f, 0.08f, {0.5f, 0.5f, 0.52f, 1}, Finish::Metal, {90, 0, 0},
            8);
      m.Block({0, 0.08f, 0}, {0.06f, 0.04f, 0.14f}, {1, 0.2f, 0.1f, 1}, Finish::Plain, {0.01f});
    });
  else
    Dress(gun->transform(), "soldier.rifle", FigureMaterial(), [&](FigureMesh& m) {
      constexpr Color kGun{0.09f, 0.09f, 0.1f, 1}, kFurniture{0.2f, 0.18f, 0.15f, 1};
      m.Block({0, 0.01f, -0.32f}, {0.05f, 0.1f, 0.22f}, kFurniture, Finish::Plain,
              {0.01f, {1, 1}, 0.0f});  // stock
      m.Block({0, 0.02f, -0.05f}, {0.06f, 0.08f, 0.34f}, kGun, Finish::Plain, {0.01f});
      m.Block({0, -0.07f, -0.1f}, {0.04f, 0.1f, 0.05f}, kGun, Finish::Plain, {0.008f});   // grip
      m.Block({0, -0.07f, 0.05f}, {0.04f, 0.12f, 0.06f}, kGun, Finish::Plain, {0.008f});  // mag
      m.Block({0, 0.015f, 0.2f}, {0.05f, 0.06f, 0.18f}, kFurniture, Finish::Plain, {0.01f});
      // Turned 90 degrees about X to lie along the gun. It starts at 0.28, just inside the
      // fore-end that stops at 0.29.
      m.Rod({0, 0.02f, 0.37f}, 0.013f, 0.18f, kGun, Finish::Plain, {90, 0, 0}, 6);
      m.Block({0, 0.075f, -0.04f}, {0.03f, 0.03f, 0.1f}, kGun, Finish::Plain, {0.005f});
    });
  GameObject* flash = GameObject::Create("MuzzleFlash", &gun->transform());
  // On the barrel's axis, which is 0.02 up on the rifle, and 0.06 past its end: 0.56 for the robot
  // and 0.52 for the soldier.
  flash->transform().SetLocalPosition({0, robot ? 0 : 0.02f, muzzle + 0.06f});
  model.muzzleFlash =
      flash->AddComponent<MeshRenderer>(Meshes::Sphere(robot ? 0.12f : 0.08f, 8, 6), Flash());
  model.muzzleFlash->castShadows = false;
  // Only the renderer is off; the object stays active, so a shot just has to enable the renderer.
  model.muzzleFlash->SetEnabled(false);

  auto* anim = root.AddComponent<Animation>();
  // Nothing moves until the game plays a clip by one of the names below.
  anim->playAutomatically = false;
  for (const char* clip : {"idle", "walk", "run", "shoot", "hit", "death"})
    anim->AddClip(FigureClip(clip));
  return model;
}

}  // namespace content
