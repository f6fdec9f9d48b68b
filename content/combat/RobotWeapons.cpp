#include "content/combat/RobotWeapons.h"

#include "content/combat/EffectRecipes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/LauncherMechanics_Handler.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/ShakeCamera.h"

namespace content {
namespace {

using namespace engine;

constexpr float kAimLength = 45;  // m: how far ahead of the barrels the gun locks on
// The aim line dips by this much over its length: from the shoulder, some 3 m up, it crosses a
// soldier's chest about 18 m ahead and meets the ground at about 30 m, so a robot standing its
// ground hits people in the street, not only the tall.
constexpr float kAimDrop = 3.2f;

GameObject* Child(const char* name, GameObject& parent, const Vector3& at,
                  const Quaternion& rotation = Quat::identity) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalRotation(rotation);
  return o;
}

void MountMiniGun(GameObject& gun) {
  // The aim line ends at the gun's first child.
  GameObject* aimEnd = Child("AimEnd", gun, {0, -kAimDrop, kAimLength});
  aimEnd->transform().SetSiblingIndex(0);
  GameObject* aimStart = Child("AimStart", gun, {0, 0, 0.2f});

  GameObject* front = Child("Front", gun, {0, 0, 1.05f});
  static const MaterialRef flashMat = [] {
    auto m = MakeMaterial({1, 0.85f, 0.35f, 1});
    m->emissive = true;
    m->emission = 3;  // a flash glows well past white
    return m;
  }();
  GameObject* flash = Child("Flash", *front, {0, 0, 0.1f});
  auto* flashMesh = flash->AddComponent<MeshRenderer>(Meshes::Sphere(0.18f, 8, 6), flashMat);
  flashMesh->castShadows = false;
  flashMesh->SetEnabled(false);

  GameObject* tracer = Child("Tracer", *front, {0, 0, 0.1f});
  auto* ps = tracer->AddComponent<ParticleSystem>();
  ps->emissionEnabled = false;
  ps->rateOverTime = 40;
  ps->startSpeed = 110;
  ps->startLifetime = 0.35f;
  ps->startSize = 0.2f;
  ps->endSizeMultiplier = 0.6f;
  ps->coneAngle = 1.5f;
  ps->simulationSpace = SimulationSpace::World;
  ps->stretch = 0.035f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {2, 1.6f, 0.7f, 1};
  ps->endColor = {1.5f, 0.8f, 0.3f, 0.3f};
  ps->maxParticles = 64;

  // Shells leave to the right and up.
  GameObject* shells = Child("ShellSpawn", gun, {0.2f, 0.05f, 0.1f}, Quat::Euler(-35, 90, 0));

  auto* handler = gun.AddComponent<game::MiniGun_FireScript_Handler>();
  handler->startPosition = &aimStart->transform();
  handler->miniGun_FrontSideRotator = front;
  handler->bulletTracer = tracer;
  handler->impactSparks = ImpactSparks(&gun.transform(), "Impacts");
  handler->emptyShellSpawn_location = shells;
  if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
    handler->cam = cam->GetComponentInChildren<game::ShakeCamera>();
}

void MountLauncher(GameObject& launcher) {
  auto* handler = launcher.AddComponent<game::LauncherMechanics_Handler>();
  for (Transform* c : launcher.transform().children())
    if (c->gameObject().CompareTag("Launcher")) handler->rocketSpawn_Point = &c->gameObject();
  if (!handler->rocketSpawn_Point) handler->rocketSpawn_Point = &launcher;
}

}  // namespace

void MountRobotWeapons(GameObject& robot) {
  auto* ext = robot.GetComponent<game::HeroControllerExtension>();
  if (!ext) return;
  if (ext->miniGun) MountMiniGun(*ext->miniGun);
  if (ext->rocketLauncher) MountLauncher(*ext->rocketLauncher);
  GameObject* distraction = Child("RocketDistraction", robot, {0, 6, 60});
  distraction->SetTag("RocketDistraction");
}

}  // namespace content
