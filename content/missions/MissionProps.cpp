/*
 * Assembles people, cars, fires, lights, beacons and cameras as small trees of GameObjects made
 * from primitive meshes, and returns the root of each. A root is created under the given parent
 * and posed, and its parts are then hung from it at local offsets, so moving or switching the root
 * carries them along. Blast builds on Fire and relies on the upward turn Fire gives its object.
 * The wheel clip and the lamp's controller are built once and shared, and both find their target
 * by the child's name, so those names must match the clip keys.
 */
#include "content/missions/MissionProps.h"

#include <cmath>

#include "content/combat/EffectRecipes.h"
#include "content/figures/HumanFigure.h"
#include "content/missions/MissionBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/missions/BeaconFade.h"
#include "game/missions/FlashingLights.h"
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

// One turn in half a second, so a wheel makes two turns a second; 360 is the same attitude as 0,
// so the loop has no jump. The keys address a child called "Rim", the name Car has to give it.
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

// A person's clothes from the shirt the mission gives them: police and robbers wear caps,
// everyone else their hair; trousers and skin vary with the shirt so a group is not one copy.
HumanLook PersonLook(Color shirt) {
  // The three channel differences are added up, so the whole colour may be off by less than 0.05
  // in total, not each channel. Alpha is ignored.
  auto near = [&](Color c) {
    return std::abs(c.r - shirt.r) + std::abs(c.g - shirt.g) + std::abs(c.b - shirt.b) < 0.05f;
  };
  const int r = static_cast<int>(shirt.r * 255), g = static_cast<int>(shirt.g * 255),
            b = static_cast<int>(shirt.b * 255);
  static constexpr Color kSkins[] = {
      {0.92f, 0.74f, 0.58f, 1}, {0.62f, 0.42f, 0.3f, 1}, {0.8f, 0.6f, 0.45f, 1}};
  static constexpr Color kHair[] = {
      {0.12f, 0.08f, 0.05f, 1}, {0.35f, 0.22f, 0.1f, 1}, {0.05f, 0.05f, 0.05f, 1}};
  // The choice depends on the shirt alone, so the same shirt gives the same person each time. For
  // kCivilian the channels truncate to 216, 191 and 76; 216 + 573 + 532 = 1321, which leaves 1:
  // the second skin and hair, and no sleeves.
  const size_t pick = static_cast<size_t>(r + g * 3 + b * 7) % 3;
  HumanLook look{"person." + std::to_string(r) + "." + std::to_string(g) + "." + std::to_string(b),
                 shirt,
                 {0.16f, 0.2f, 0.32f, 1},
                 kSkins[pick],
                 kHair[pick],
                 {0.1f, 0.08f, 0.07f, 1}};
  look.sleeves = pick != 1;
  if (near(palette::kCriminal)) {
    look.headgear = Headgear::Cap;
    look.gear = {0.05f, 0.05f, 0.06f, 1};
    look.trousers = {0.1f, 0.1f, 0.11f, 1};
  } else if (near(palette::kOfficer)) {
    look.headgear = Headgear::Cap;
    look.gear = {0.06f, 0.1f, 0.3f, 1};
    look.trousers = {0.08f, 0.1f, 0.22f, 1};
  } else if (near(palette::kMedic)) {
    look.trousers = {0.85f, 0.85f, 0.85f, 1};
  }
  return look;
}

}  // namespace

Quaternion Yaw(float degrees) {
  return Quat::Euler(0, degrees, 0);
}

// Sets a world pose, unlike Shape, whose position is relative to its parent.
GameObject* Place(Transform* parent, const std::string& name, const Pose& pose, bool active) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPositionAndRotation(pose.position, Yaw(pose.yaw));
  o->SetActive(active);
  return o;
}

// The root stays at the foot and only the mesh child is raised by half the height: a block 3 m
// high has its centre at 1.5 and its underside at 0. The yaw therefore turns it about its
// footprint's middle.
GameObject* Block(Transform* parent, const std::string& name, const Vector3& position,
                  const Vector3& size, Color colour, float yaw) {
  GameObject* o = Place(parent, name, {position, yaw});
  Shape(&o->transform(), "Mesh", Meshes::Box(size), {0, size.y / 2, 0}, colour);
  return o;
}

GameObject* Person(Transform* parent, const std::string& name, const Pose& pose, Color shirt,
                   bool lying) {
  GameObject* o = Place(parent, name, pose);
  // "Body" is what the missions' clips move (a fall, a bob); the figure hangs from it with its
  // hips at the body's height, so the figure's own clips can play inside it.
  GameObject* body = GameObject::Create("Body", &o->transform());
  if (lying) {
    body->transform().SetLocalPosition({0, 0.12f, 0});
    // Tips the body's up axis onto the pose's forward. The figure's 0.9 drop then points
    // backwards, so the pose marks the hips, with the feet about 0.9 m behind and the head ahead.
    body->transform().SetLocalRotation(Quat::Euler(90, 0, 0));
  } else {
    body->transform().SetLocalPosition({0, 0.9f, 0});
  }
  GameObject* figure = GameObject::Create("Figure", &body->transform());
  // Cancels the body's height, so a standing figure's feet come back to the root's origin.
  figure->transform().SetLocalPosition({0, -0.9f, 0});
  // The tip above leaves the figure's front facing the ground; half a turn about its own length
  // brings it round.
  if (lying) figure->transform().SetLocalRotation(Quat::Euler(0, 180, 0));  // face up
  const FigureJoints joints = BuildFigureSkeleton(figure->transform(), {0, kFigureHipHeight, 0});
  DressHuman(joints, PersonLook(shirt));
  if (lying) {  // arms loose at the sides, one knee drawn up
    joints.arm[0]->SetLocalEulerAngles({0, 0, -18});
    joints.arm[1]->SetLocalEulerAngles({0, 0, 14});
    joints.leg[1]->SetLocalEulerAngles({-25, 0, 0});
    joints.shin[1]->SetLocalEulerAngles({40, 0, 0});
  }
  return o;
}

// The parts meet without gaps: the body spans 0.35 to 1.15 m, the cabin 1.15 to 1.75, and the
// wheels' centres are one radius (0.35) up so they touch the ground. Players are appended to
// `wheels` without clearing it, and null is accepted.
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

// Sits lower than Car because it has no wheels: the body spans 0.1 to 0.8 m and the cabin
// continues to 1.3.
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
  flame->startColor = {2, 1.1f, 0.25f, 0.9f};
  flame->endColor = {1.2f, 0.25f, 0.03f, 0};
  // `scale` changes the flames' size and spread but not their speed or lifetime, so a small fire's
  // flames climb as far as a large one's, roughly 2.2 * 0.8 = 1.8 m.
  flame->startSize = scale * 0.55f;
  flame->startSizeRandom = scale * 0.15f;
  flame->endSizeMultiplier = 0.5f;
  flame->startSpeed = 2.2f;
  flame->startLifetime = 0.8f;
  flame->startLifetimeRandom = 0.2f;
  flame->radius = scale * 0.4f;
  // With a lifetime near 0.8 s this keeps about 32 flames alive at once.
  flame->rateOverTime = 40;
  // Flames already released stay where they are when the object moves, instead of being dragged
  // with it.
  flame->simulationSpace = SimulationSpace::World;
  // The recipes turn their own object upwards; under this already turned parent that would add a
  // second turn, so the local rotation is reset here and for the embers.
  SmokeColumn(&o->transform(), scale * 0.9f, {0.16f, 0.15f, 0.15f, 0.75f})
      ->transform()
      .SetLocalRotation(Quat::identity);
  SparkShower(&o->transform(), 6)->transform().SetLocalRotation(Quat::identity);  // embers
  return o;
}

GameObject* Blast(Transform* parent, const std::string& name, const Vector3& position) {
  GameObject* o = Fire(parent, name, position, 4);
  Transform* t = &o->transform();
  // The blast itself, fired when the object is switched on; the fire then burns on. The object
  // already points +Z up, as the recipes' own turn would.
  for (ParticleSystem* ps : {FlashBurst(t, 14, {2.4f, 1.8f, 1.1f, 1}), FireBall(t, 2.2f),
                             ShockRing(t, 24), Debris(t, 24), SmokePuff(t, 2)})
    ps->transform().SetLocalRotation(Quat::identity);
  // Kept out of the loop above, so the mark keeps the rotation its own recipe gives it.
  Scorch(t, 8);  // wider than the car or pump it burns under
  return o;
}

GameObject* EmergencyLights(GameObject& vehicle, float roof, Color first, Color second) {
  GameObject* bar = GameObject::Create("Lights", &vehicle.transform());
  // The bar lies over the middle of Car's cabin, which is also 0.2 back. With kRoof the lamps'
  // undersides are at 1.85 - 0.08 = 1.77 m, just clear of the 1.75 m roof.
  bar->transform().SetLocalPosition({0, roof, -0.2f});
  auto* lights = bar->AddComponent<game::FlashingLights>();
  for (int side = 0; side < 2; ++side) {
    const Color c = side == 0 ? first : second;
    auto glow = MakeMaterial(c);
    glow->emissive = true;
    glow->emission = 3;
    GameObject* lamp = GameObject::Create(side == 0 ? "Left" : "Right", &bar->transform());
    lamp->transform().SetLocalPosition({side == 0 ? -0.4f : 0.4f, 0, 0});
    lamp->AddComponent<MeshRenderer>(Meshes::Box({0.55f, 0.16f, 0.3f}), glow)->castShadows = false;
    // Hung from the lamp, so switching the lamp object off takes its halo with it.
    LightHalo(&lamp->transform(), {c.r * 2.5f, c.g * 2.5f, c.b * 2.5f, 0.9f});
    (side == 0 ? lights->first : lights->second).push_back(lamp);
  }
  return bar;
}

namespace {
// Built once under its cache key and shared by the beacons, whose colour comes from the material
// instead. The cylinder is centred on its origin, so it is raised by half its length to stand on
// the ground.
MeshRef BeaconMesh() {
  return Meshes::Cached("mission.beacon", [] {
    constexpr float kBeam = 16, kRing = 2.6f;
    constexpr int kStones = 28;
    std::vector<MeshPart> parts{
        {Meshes::Cylinder(0.9f, kBeam, 16), glm::translate(Matrix4(1), {0, kBeam / 2, 0})}};
    for (int i = 0; i < kStones; ++i) {
      // The stones stand 360 / 28, about 12.9 degrees, apart. On a 2.6 m radius that is some 0.58
      // m, less than their 0.62 m length, so neighbours overlap and the ring closes.
      const float yaw = 360.0f * static_cast<float>(i) / kStones;
      const Quaternion turn = Quat::Euler(0, yaw, 0);
      parts.push_back({Meshes::Box({0.35f, 0.1f, 0.62f}),
                       glm::translate(Matrix4(1), turn * Vector3{kRing, 0.06f, 0}) *
                           glm::mat4_cast(turn)});
    }
    return Meshes::Merge(parts);
  });
}
}  // namespace

GameObject* Beacon(Transform* parent, const std::string& name, Color colour) {
  GameObject* o = GameObject::Create(name, parent);
  MeshRenderer* mesh = Draw(o, BeaconMesh(), colour);
  mesh->material->transparent = true;
  mesh->material->emissive = true;
  mesh->material->emission = 1.6f;
  auto* fade = o->AddComponent<game::BeaconFade>();
  // The starting alpha comes from the fade component, so the alpha of the caller's colour is not
  // used.
  mesh->material->color.a = fade->shownAlpha;
  return o;
}

GameObject* MapPoint(Transform* parent, const std::string& name, Color colour) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<game::MapMarker>()->colour = colour;
  return o;
}

GameObject* SignalLamp(Transform* parent, const std::string& name, const Vector3& position,
                       Color light) {
  static const std::shared_ptr<const AnimatorController> pulse = [] {
    auto clip = std::make_shared<AnimationClip>("Pulse", 0.8f, true);
    // The last key repeats the first so the loop runs smoothly. "Lamp" has to match the child's
    // name below.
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
  // The post ends at 4 m and the lamp's underside is at 4.3 - 0.45 = 3.85, so the two overlap and
  // no gap shows, even as the lamp swells.
  GameObject* lamp =
      Shape(&o->transform(), "Lamp", Meshes::Sphere(0.45f, 14, 10), {0, 4.3f, 0}, light);
  lamp->GetComponent<MeshRenderer>()->material->emissive = true;
  lamp->GetComponent<MeshRenderer>()->material->emission = 2.5f;
  o->AddComponent<Animator>(pulse)->SetEnabled(false);
  return o;
}

// `eye` and `target` are world points and must differ, as a zero vector gives no direction to look
// in.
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
