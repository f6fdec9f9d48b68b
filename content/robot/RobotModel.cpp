/*
 * Assembles a robot's object tree from a body plan's measurements and that plan's armour meshes.
 * Joints are made from the pelvis outwards, each a child of the one before it, so every offset is
 * local to its parent; the meshes then hang on child objects beside the next joints. The weapons
 * and exhaust flames are created switched off and handed back in the RobotModel, for other code to
 * switch on. Robots built without a material of their own share one body material, and the lights
 * of all of them share one emissive material.
 */
#include "content/robot/RobotModel.h"

#include "content/robot/MechArmour.h"
#include "content/robot/RobotData.h"
#include "content/robot/RobotLooks.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {
using namespace engine;
namespace {

// The rest rotation is looked up by name in RobotJoints(), so renaming a joint here without
// renaming it there silently loses its rest pose. A name not in that list keeps the rotation of a
// new object.
Transform* Joint(const char* name, Transform& parent, Vector3 at) {
  GameObject* j = GameObject::Create(name, &parent);
  Transform& t = j->transform();
  t.SetLocalPosition(at);
  for (const auto& [joint, rest] : RobotJoints())
    if (joint == name) t.SetLocalRotation(rest);
  return &t;
}

// A joint's armour, on a child so that joints carry no renderer and stay pure pivots.
void Dress(Transform& joint, const char* suffix, const MeshRef& mesh, const MaterialRef& material) {
  // A plan may leave a part out: with no mesh, or one without triangles, no child is made, so code
  // that searches for an "Armour" or "Lights" child must cope with finding none.
  if (!mesh || mesh->indices().empty()) return;
  GameObject* p = GameObject::Create(joint.gameObject().name() + suffix, &joint);
  p->AddComponent<MeshRenderer>(mesh, material);
}

// Returns the flame rather than the nozzle, so switching the result on or off affects the
// particles alone.
GameObject* Exhaust(const char* name, Transform& spine, const Vector3& mouth) {
  GameObject* nozzle = GameObject::Create(name, &spine);
  nozzle->transform().SetLocalPosition(mouth);
  GameObject* flame = GameObject::Create("FlyParticles", &nozzle->transform());
  flame->transform().SetLocalEulerAngles({90, 0, 0});  // particles leave along +Z: downwards
  auto* ps = flame->AddComponent<ParticleSystem>();
  // Particles already emitted stay behind in the world as the robot moves, instead of being
  // carried along with it.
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
  // At 70 particles a second living at most 0.35 + 0.1 s, about 32 are alive at once, well under
  // this cap.
  ps->maxParticles = 64;
  flame->SetActive(false);
  return flame;
}

}  // namespace

const MaterialRef& RobotLightMaterial() {
  static const MaterialRef m = [] {
    MaterialRef g = MakeMaterial({1, 1, 1, 1});
    g->emissive = true;
    return g;
  }();
  return m;
}

RobotModel BuildRobotModel(Transform& robot, int plan) {
  return BuildRobotModel(robot, plan, RobotBodyMaterial());
}

RobotModel BuildRobotModel(Transform& robot, int plan, const MaterialRef& body) {
  const MechPlan& p = MechPlanFor(plan);
  const MechArmour& a = MechArmourFor(plan);
  const MaterialRef& glow = RobotLightMaterial();
  RobotModel m;
  Transform* model = &GameObject::Create("Model", &robot)->transform();
  // The scale sits on "Model" alone, so all offsets below are in unscaled units and the caller's
  // `robot` transform is left as it was.
  model->SetLocalScale(Vector3(p.scale));
  m.rootBone = Joint("Pelvis", *model, {0, 1.55f, 0});
  Transform* hips = Joint("Hips", *m.rootBone, {0, 0, 0});
  Dress(*hips, "Armour", a.hips, body);

  Transform* spine = Joint("Spine", *hips, {0, 0.22f, 0});
  Dress(*spine, "Armour", a.spine, body);
  Dress(*spine, "Lights", a.spineLights, glow);
  m.head = Joint("head", *spine, p.head);
  Dress(*m.head, "Armour", a.head, body);
  Dress(*m.head, "Lights", a.headLights, glow);

  static const char* const kArms[2][3] = {{"LeftArm", "LeftForeArm", "LeftHand"},
                                          {"RightArm", "RightForeArm", "RightHand"}};
  static const char* const kLegs[2][3] = {{"LeftUpLeg", "LeftLeg", "LeftFoot"},
                                          {"RightUpLeg", "RightLeg", "RightFoot"}};
  for (size_t i = 0; i < 2; ++i) {
    // Index 0 is the left side, at negative x; the armour arrays indexed by `i` have to keep the
    // same order.
    const float side = i ? 1.f : -1.f;
    Transform* arm = Joint(kArms[i][0], *spine, {side * p.shoulder.x, p.shoulder.y, p.shoulder.z});
    Dress(*arm, "Armour", a.arm[i], body);
    Transform* fore = Joint(kArms[i][1], *arm, {0, -p.upperArm, 0});
    Dress(*fore, "Armour", a.foreArm[i], body);
    Transform* hand = Joint(kArms[i][2], *fore, {0, -p.foreArm, 0});
    Dress(*hand, "Armour", a.hand[i], body);

    Transform* hip = Joint(kLegs[i][0], *hips, {side * p.hipX, -0.08f, 0});
    Dress(*hip, "Armour", a.upLeg[i], body);
    Transform* knee = Joint(kLegs[i][1], *hip, {0, -p.thigh, 0});
    Dress(*knee, "Armour", a.leg[i], body);
    // Thigh and shin always add up to 1.4, so a longer thigh shortens the shin and the feet stay
    // put: with straight legs the ankle is 1.55 - 0.08 - 1.4 = 0.07 above the origin, before
    // scaling.
    Transform* ankle = Joint(kLegs[i][2], *knee, {0, -(1.4f - p.thigh), 0});
    Dress(*ankle, "Armour", a.foot[i], body);
  }

  m.flyParticles.push_back(Exhaust("ExhaustLeft", *spine, a.exhausts[0]));
  m.flyParticles.push_back(Exhaust("ExhaustRight", *spine, a.exhausts[1]));

  // Weapon mounts on the shoulders; their own behaviour is added by the weapons.
  m.miniGun = GameObject::Create("MiniGun", spine);
  m.miniGun->transform().SetLocalPosition(a.miniGunMount);
  Dress(m.miniGun->transform(), "Armour", a.miniGun, body);
  GameObject::Create("Muzzle", &m.miniGun->transform())
      ->transform()
      .SetLocalPosition({0, 0, kMiniGunMuzzle});
  m.miniGun->SetActive(false);

  m.rocketLauncher = GameObject::Create("RocketLauncher", spine);
  m.rocketLauncher->transform().SetLocalPosition(a.rocketPodMount);
  Dress(m.rocketLauncher->transform(), "Armour", a.rocketPod, body);
  GameObject* launchPoint = GameObject::Create("LaunchPoint", &m.rocketLauncher->transform());
  launchPoint->SetTag("Launcher");
  launchPoint->transform().SetLocalPosition({0, 0, kRocketPodMouth + 0.14f});
  m.rocketLauncher->SetActive(false);

  // Between the hands of the carrying pose; the missions put the held person here.
  m.personHold = &GameObject::Create("PersonHold", spine)->transform();
  m.personHold->SetLocalPosition(a.personHold);
  return m;
}

}  // namespace content
