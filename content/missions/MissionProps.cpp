#include "content/missions/MissionProps.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/MapMarker.h"

namespace content::missions {
using namespace engine;

namespace {

MeshRenderer* Draw(GameObject* o, MeshRef mesh, Color colour) {
  return o->AddComponent<MeshRenderer>(std::move(mesh), MakeMaterial(colour));
}

GameObject* Shape(Transform* parent, const std::string& name, MeshRef mesh, const Vector3& at,
                  Color colour) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  Draw(o, std::move(mesh), colour);
  return o;
}

std::shared_ptr<const AnimationClip> SpinClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("spin", 0.5f, true);
    c->AddEulerKey("Rim", 0, {0, 0, 0});
    c->AddEulerKey("Rim", 0.25f, {180, 0, 0});
    c->AddEulerKey("Rim", 0.5f, {360, 0, 0});
    return c;
  }();
  return clip;
}

}  // namespace

Quaternion Yaw(float degrees) {
  return Quat::Euler(0, degrees, 0);
}

GameObject* Place(Transform* parent, const std::string& name, const Pose& pose, bool active) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPositionAndRotation(pose.position, Yaw(pose.yaw));
  o->SetActive(active);
  return o;
}

GameObject* Block(Transform* parent, const std::string& name, const Vector3& position,
                  const Vector3& size, Color colour, float yaw) {
  GameObject* o = Place(parent, name, {position, yaw});
  Shape(&o->transform(), "Mesh", Meshes::Box(size), {0, size.y / 2, 0}, colour);
  return o;
}

GameObject* Person(Transform* parent, const std::string& name, const Pose& pose, Color shirt,
                   bool lying) {
  GameObject* o = Place(parent, name, pose);
  GameObject* body = GameObject::Create("Body", &o->transform());
  if (lying) {
    body->transform().SetLocalPosition({0, 0.25f, 0});
    body->transform().SetLocalRotation(Quat::Euler(90, 0, 0));
  } else {
    body->transform().SetLocalPosition({0, 0.9f, 0});
  }
  Shape(&body->transform(), "Torso", Meshes::Capsule(0.25f, 1.3f), {0, -0.2f, 0}, shirt);
  Shape(&body->transform(), "Head", Meshes::Sphere(0.16f), {0, 0.7f, 0}, {0.85f, 0.68f, 0.55f, 1});
  return o;
}

GameObject* Car(Transform* parent, const std::string& name, const Pose& pose, Color body,
                std::vector<Animation*>* wheels) {
  GameObject* o = Place(parent, name, pose);
  Transform* t = &o->transform();
  Shape(t, "Body", Meshes::Box({1.8f, 0.8f, 4.4f}), {0, 0.75f, 0}, body);
  Shape(t, "Cabin", Meshes::Box({1.6f, 0.6f, 2.2f}), {0, 1.45f, -0.2f}, {0.2f, 0.25f, 0.3f, 1});
  int i = 0;
  for (float x : {-0.9f, 0.9f})
    for (float z : {-1.4f, 1.4f}) {
      GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i++), t);
      wheel->transform().SetLocalPosition({x, 0.35f, z});
      GameObject* rim = Shape(&wheel->transform(), "Rim", Meshes::Cylinder(0.35f, 0.25f), {0, 0, 0},
                              {0.08f, 0.08f, 0.08f, 1});
      rim->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
      auto* spin = wheel->AddComponent<Animation>();
      spin->AddClip(SpinClip());
      spin->clip = SpinClip();
      if (wheels) wheels->push_back(spin);
    }
  return o;
}

GameObject* Wreck(Transform* parent, const std::string& name, const Pose& pose) {
  GameObject* o = Place(parent, name, pose);
  Shape(&o->transform(), "Body", Meshes::Box({1.8f, 0.7f, 4.4f}), {0, 0.45f, 0},
        {0.1f, 0.09f, 0.08f, 1});
  Shape(&o->transform(), "Cabin", Meshes::Box({1.5f, 0.5f, 2.0f}), {0, 1.05f, -0.2f},
        {0.05f, 0.05f, 0.05f, 1});
  return o;
}

GameObject* Fire(Transform* parent, const std::string& name, const Vector3& position, float scale) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(position);
  o->transform().SetRotation(Quat::Euler(-90, 0, 0));  // +Z up: the emitters rise
  auto* flame = o->AddComponent<ParticleSystem>();
  flame->blend = ParticleBlend::Additive;
  flame->startColor = {1, 0.55f, 0.1f, 0.9f};
  flame->endColor = {0.9f, 0.15f, 0.02f, 0};
  flame->startSize = scale * 0.5f;
  flame->startSpeed = 2;
  flame->startLifetime = 0.8f;
  flame->radius = scale * 0.4f;
  flame->rateOverTime = 30;
  flame->simulationSpace = SimulationSpace::World;
  GameObject* smokeObject = GameObject::Create("Smoke", &o->transform());
  auto* smoke = smokeObject->AddComponent<ParticleSystem>();
  smoke->startColor = {0.2f, 0.2f, 0.2f, 0.6f};
  smoke->endColor = {0.35f, 0.35f, 0.35f, 0};
  smoke->startSize = scale * 0.8f;
  smoke->endSizeMultiplier = 3;
  smoke->startSpeed = 3;
  smoke->startLifetime = 4;
  smoke->radius = scale * 0.3f;
  smoke->rateOverTime = 8;
  smoke->simulationSpace = SimulationSpace::World;
  return o;
}

GameObject* Blast(Transform* parent, const std::string& name, const Vector3& position) {
  GameObject* o = Fire(parent, name, position, 4);
  auto* burst = o->AddComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 1;
  burst->rateOverTime = 0;
  burst->bursts = {{0, 60}};
  burst->coneAngle = 80;
  burst->startSpeed = 12;
  burst->startSize = 2.5f;
  burst->startLifetime = 0.7f;
  burst->blend = ParticleBlend::Additive;
  burst->startColor = {1, 0.8f, 0.3f, 1};
  burst->endColor = {1, 0.2f, 0, 0};
  burst->simulationSpace = SimulationSpace::World;
  return o;
}

GameObject* SpotRing(Transform* parent, const std::string& name, Color colour) {
  return Shape(parent, name, Meshes::Cylinder(2.2f, 0.08f, 24), {0, 0.05f, 0}, colour);
}

GameObject* Beacon(Transform* parent, const std::string& name, const Vector3& position,
                   Color colour) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(position);
  Shape(&o->transform(), "Column", Meshes::Cylinder(0.3f, 12, 8), {0, 6, 0}, colour);
  o->AddComponent<game::MapMarker>()->colour = colour;  // and a blip on the HUD's map
  return o;
}

GameObject* SignalLamp(Transform* parent, const std::string& name, const Vector3& position,
                       Color light) {
  static const std::shared_ptr<const AnimatorController> pulse = [] {
    auto clip = std::make_shared<AnimationClip>("Pulse", 0.8f, true);
    for (auto [t, size] : {std::pair{0.f, 1.f}, {0.4f, 1.5f}, {0.8f, 1.f}})
      clip->AddScaleKey("Lamp", t, Vector3(size));
    auto c = std::make_shared<AnimatorController>("SignalLamp");
    c->AddLayer("Base").AddState("Pulse", clip);
    c->Finalize();
    return c;
  }();
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(position);
  Shape(&o->transform(), "Post", Meshes::Cylinder(0.12f, 4, 10), {0, 2, 0},
        {0.2f, 0.22f, 0.25f, 1});
  GameObject* lamp =
      Shape(&o->transform(), "Lamp", Meshes::Sphere(0.45f, 14, 10), {0, 4.3f, 0}, light);
  lamp->GetComponent<MeshRenderer>()->material->emissive = true;
  lamp->GetComponent<MeshRenderer>()->material->emission = 2.5f;
  o->AddComponent<Animator>(pulse)->SetEnabled(false);
  return o;
}

GameObject* CutSceneCamera(Transform* parent, const std::string& name, const Vector3& eye,
                           const Vector3& target) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPositionAndRotation(eye, Quat::LookRotation(target - eye));
  auto* cam = o->AddComponent<Camera>();
  cam->depth = 10;
  cam->fieldOfView = 50;
  return o;
}

}  // namespace content::missions
