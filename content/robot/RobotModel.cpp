#include "content/robot/RobotModel.h"

#include "content/robot/RobotData.h"
#include "content/robot/RobotLooks.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {
using namespace engine;
namespace {

const MaterialRef& Metal() {
  static const MaterialRef m = MakeMaterial({0.22f, 0.23f, 0.25f, 1});
  return m;
}
const MaterialRef& Glow() {
  static const MaterialRef m = [] {
    MaterialRef g = MakeMaterial({0.35f, 0.95f, 1.0f, 1});
    g->emissive = true;
    return g;
  }();
  return m;
}

Transform* Joint(const char* name, Transform& parent, Vector3 at) {
  GameObject* j = GameObject::Create(name, &parent);
  Transform& t = j->transform();
  t.SetLocalPosition(at);
  for (const auto& [joint, rest] : RobotJoints())
    if (joint == name) t.SetLocalRotation(rest);
  return &t;
}

// A visible part: its own child, so joints carry no renderer and stay pure pivots.
GameObject* Part(const char* name, Transform& joint, MeshRef mesh, const MaterialRef& material,
                 Vector3 at, Vector3 euler = {0, 0, 0}) {
  GameObject* p = GameObject::Create(name, &joint);
  p->transform().SetLocalPosition(at);
  p->transform().SetLocalEulerAngles(euler);
  p->AddComponent<MeshRenderer>(std::move(mesh), material);
  return p;
}

void Arm(Transform& spine, const MaterialRef& body, const char* arm, const char* fore,
         const char* hand, float side) {
  Transform* shoulder = Joint(arm, spine, {0.86f * side, 0.98f, 0});
  Part("ShoulderPad", *shoulder, Meshes::Box({0.55f, 0.42f, 0.62f}), body,
       {0.06f * side, 0.05f, 0});
  Part("UpperArm", *shoulder, Meshes::Box({0.32f, 0.62f, 0.34f}), Metal(), {0, -0.36f, 0});
  Transform* elbow = Joint(fore, *shoulder, {0, -0.68f, 0});
  Part("Elbow", *elbow, Meshes::Sphere(0.19f, 10, 8), Metal(), {0, 0, 0});
  Part("ForeArm", *elbow, Meshes::Box({0.4f, 0.6f, 0.42f}), body, {0, -0.32f, 0});
  Transform* wrist = Joint(hand, *elbow, {0, -0.66f, 0});
  Part("Fist", *wrist, Meshes::Box({0.3f, 0.3f, 0.3f}), Metal(), {0, -0.12f, 0.02f});
}

void Leg(Transform& hips, const MaterialRef& body, const char* up, const char* leg,
         const char* foot, float side) {
  Transform* hip = Joint(up, hips, {0.34f * side, -0.08f, 0});
  Part("Thigh", *hip, Meshes::Box({0.42f, 0.62f, 0.46f}), body, {0, -0.34f, 0});
  Transform* knee = Joint(leg, *hip, {0, -0.7f, 0});
  Part("Knee", *knee, Meshes::Box({0.3f, 0.24f, 0.3f}), Metal(), {0, 0, 0.1f});
  Part("Shin", *knee, Meshes::Box({0.38f, 0.62f, 0.44f}), body, {0, -0.34f, 0});
  Transform* ankle = Joint(foot, *knee, {0, -0.7f, 0});
  Part("Foot", *ankle, Meshes::Box({0.44f, 0.16f, 0.7f}), Metal(), {0, -0.08f, 0.1f});
}

GameObject* Exhaust(const char* name, Transform& pack, float side) {
  GameObject* nozzle =
      Part(name, pack, Meshes::Cylinder(0.12f, 0.28f, 12), Metal(), {0.24f * side, -0.55f, 0});
  GameObject* flame = GameObject::Create("FlyParticles", &nozzle->transform());
  flame->transform().SetLocalPosition({0, -0.16f, 0});
  flame->transform().SetLocalEulerAngles({90, 0, 0});  // particles leave along +Z: downwards
  auto* ps = flame->AddComponent<ParticleSystem>();
  ps->simulationSpace = SimulationSpace::World;
  ps->startLifetime = 0.35f;
  ps->startLifetimeRandom = 0.1f;
  ps->startSpeed = 7;
  ps->startSpeedRandom = 1.5f;
  ps->startSize = 0.45f;
  ps->startSizeRandom = 0.1f;
  ps->endSizeMultiplier = 0.2f;
  ps->rateOverTime = 70;
  ps->coneAngle = 8;
  ps->radius = 0.08f;
  ps->startColor = {1.0f, 0.75f, 0.3f, 0.95f};
  ps->endColor = {0.9f, 0.25f, 0.05f, 0};
  ps->blend = ParticleBlend::Additive;
  ps->maxParticles = 64;
  flame->SetActive(false);
  return flame;
}

}  // namespace

RobotModel BuildRobotModel(Transform& robot) { return BuildRobotModel(robot, RobotBodyMaterial()); }

RobotModel BuildRobotModel(Transform& robot, const MaterialRef& body) {
  RobotModel m;
  Transform* model = &GameObject::Create("Model", &robot)->transform();
  m.rootBone = Joint("Pelvis", *model, {0, 1.55f, 0});
  Transform* hips = Joint("Hips", *m.rootBone, {0, 0, 0});
  Part("PelvisPlate", *hips, Meshes::Box({0.9f, 0.34f, 0.6f}), Metal(), {0, -0.02f, 0});

  Transform* spine = Joint("Spine", *hips, {0, 0.22f, 0});
  Part("Waist", *spine, Meshes::Cylinder(0.3f, 0.3f, 14), Metal(), {0, 0.12f, 0});
  Part("Chest", *spine, Meshes::Box({1.35f, 0.85f, 0.85f}), body, {0, 0.68f, 0.02f});
  Part("ChestLight", *spine, Meshes::Box({0.36f, 0.12f, 0.04f}), Glow(), {0, 0.78f, 0.46f});
  Part("Abdomen", *spine, Meshes::Box({1.0f, 0.32f, 0.7f}), body, {0, 0.3f, 0.02f});

  m.head = Joint("head", *spine, {0, 1.18f, 0.02f});
  Part("Neck", *m.head, Meshes::Cylinder(0.14f, 0.16f, 10), Metal(), {0, -0.05f, 0});
  Part("Helmet", *m.head, Meshes::Box({0.5f, 0.42f, 0.5f}), body, {0, 0.2f, 0});
  Part("Visor", *m.head, Meshes::Box({0.42f, 0.1f, 0.04f}), Glow(), {0, 0.24f, 0.26f});
  Part("Antenna", *m.head, Meshes::Cylinder(0.02f, 0.3f, 6), Metal(), {0.16f, 0.55f, -0.1f});

  Arm(*spine, body, "LeftArm", "LeftForeArm", "LeftHand", -1);
  Arm(*spine, body, "RightArm", "RightForeArm", "RightHand", 1);
  Leg(*hips, body, "LeftUpLeg", "LeftLeg", "LeftFoot", -1);
  Leg(*hips, body, "RightUpLeg", "RightLeg", "RightFoot", 1);

  GameObject* pack =
      Part("JetPack", *spine, Meshes::Box({0.8f, 0.85f, 0.36f}), Metal(), {0, 0.7f, -0.58f});
  m.flyParticles.push_back(Exhaust("ExhaustLeft", pack->transform(), -1));
  m.flyParticles.push_back(Exhaust("ExhaustRight", pack->transform(), 1));

  // Weapon mounts on the shoulders; their own behaviour is added by the weapons.
  m.miniGun = GameObject::Create("MiniGun", spine);
  m.miniGun->transform().SetLocalPosition({0.92f, 1.32f, 0.05f});
  Part("GunBody", m.miniGun->transform(), Meshes::Box({0.26f, 0.26f, 0.5f}), Metal(), {0, 0, 0});
  Part("Barrels", m.miniGun->transform(), Meshes::Cylinder(0.1f, 0.8f, 8), Metal(), {0, 0, 0.6f},
       {90, 0, 0});
  GameObject::Create("Muzzle", &m.miniGun->transform())
      ->transform()
      .SetLocalPosition({0, 0, 1.02f});
  m.miniGun->SetActive(false);

  m.rocketLauncher = GameObject::Create("RocketLauncher", spine);
  m.rocketLauncher->transform().SetLocalPosition({-0.92f, 1.36f, -0.1f});
  Part("Pod", m.rocketLauncher->transform(), Meshes::Box({0.5f, 0.4f, 0.75f}), body, {0, 0, 0});
  Part("Tubes", m.rocketLauncher->transform(), Meshes::Box({0.4f, 0.3f, 0.04f}), Metal(),
       {0, 0, 0.39f});
  GameObject* launchPoint = GameObject::Create("LaunchPoint", &m.rocketLauncher->transform());
  launchPoint->SetTag("Launcher");
  launchPoint->transform().SetLocalPosition({0, 0, 0.6f});
  m.rocketLauncher->SetActive(false);

  // Between the hands of the carrying pose; the missions put the held person here.
  m.personHold = &GameObject::Create("PersonHold", spine)->transform();
  m.personHold->SetLocalPosition({0, 0.2f, 1.05f});
  return m;
}

}  // namespace content
