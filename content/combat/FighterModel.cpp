#include "content/combat/FighterModel.h"

#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using namespace engine;

GameObject* Joint(const char* name, Transform& parent, const Vector3& at) {
  GameObject* j = GameObject::Create(name, &parent);
  j->transform().SetLocalPosition(at);
  return j;
}

MeshRenderer* Part(GameObject& joint, const MeshRef& mesh, const MaterialRef& mat,
                   const Vector3& offset) {
  GameObject* p = GameObject::Create(joint.name() + "Mesh", &joint.transform());
  p->transform().SetLocalPosition(offset);
  return p->AddComponent<MeshRenderer>(mesh, mat);
}

struct Palette {
  MaterialRef body, skin, gear, gun, flash;
};

Palette PaletteFor(FighterLook look) {
  static const Palette soldier{
      MakeMaterial({0.28f, 0.33f, 0.22f, 1}), MakeMaterial({0.85f, 0.66f, 0.5f, 1}),
      MakeMaterial({0.15f, 0.15f, 0.13f, 1}), MakeMaterial({0.1f, 0.1f, 0.1f, 1}), [] {
        auto m = MakeMaterial({1, 0.85f, 0.3f, 1});
        m->emissive = true;
        return m;
      }()};
  static const Palette robot{
      MakeMaterial({0.45f, 0.12f, 0.1f, 1}), MakeMaterial({0.3f, 0.3f, 0.32f, 1}),
      MakeMaterial({0.2f, 0.2f, 0.22f, 1}), MakeMaterial({0.12f, 0.12f, 0.12f, 1}), soldier.flash};
  return look == FighterLook::Soldier ? soldier : robot;
}

// The clips swing the joints named below; each returns to its rest pose where it loops.
std::shared_ptr<const AnimationClip> Clip(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<AnimationClip> c;
  auto swing = [](AnimationClip& clip, float length, float legs, float arms) {
    for (int i = 0; i <= 4; ++i) {
      const float t = length * static_cast<float>(i) / 4.f;
      const float s = (i == 1 ? 1.f : i == 3 ? -1.f : 0.f);
      clip.AddEulerKey("LegL", t, {legs * s, 0, 0});
      clip.AddEulerKey("LegR", t, {-legs * s, 0, 0});
      clip.AddEulerKey("ArmL", t, {-arms * s, 0, 0});
    }
  };
  if (name == "idle") {
    c = std::make_shared<AnimationClip>(name, 2.0f, true);
    c->AddEulerKey("Torso", 0, {0, 0, 0});
    c->AddEulerKey("Torso", 1, {2, 0, 0});
    c->AddEulerKey("Torso", 2, {0, 0, 0});
  } else if (name == "walk") {
    c = std::make_shared<AnimationClip>(name, 1.0f, true);
    swing(*c, 1.0f, 25, 15);
  } else if (name == "run") {
    c = std::make_shared<AnimationClip>(name, 0.6f, true);
    swing(*c, 0.6f, 45, 35);
    c->AddEulerKey("Torso", 0, {12, 0, 0});
  } else if (name == "shoot") {
    c = std::make_shared<AnimationClip>(name, 0.4f, false);
    c->AddEulerKey("ArmR", 0, {-80, 0, 0});
    c->AddEulerKey("ArmR", 0.1f, {-90, 0, 0});
    c->AddEulerKey("ArmR", 0.4f, {-80, 0, 0});
    c->AddEulerKey("ArmL", 0, {-75, 20, 0});
  } else if (name == "hit") {
    c = std::make_shared<AnimationClip>(name, 0.5f, false);
    c->AddEulerKey("Torso", 0, {0, 0, 0});
    c->AddEulerKey("Torso", 0.15f, {-20, 0, 0});
    c->AddEulerKey("Torso", 0.5f, {0, 0, 0});
  } else {  // death: a fall onto the back
    c = std::make_shared<AnimationClip>("death", 1.0f, false);
    c->AddEulerKey("Hips", 0, {0, 0, 0});
    c->AddEulerKey("Hips", 0.7f, {-88, 0, 0});
    c->AddPositionKey("Hips", 0, {0, 1, 0});
    c->AddPositionKey("Hips", 0.7f, {0, 0.25f, 0});
  }
  cache[name] = c;
  return c;
}

}  // namespace

FighterModel BuildFighterModel(GameObject& root, FighterLook look, float scale) {
  const Palette pal = PaletteFor(look);
  const bool robot = look == FighterLook::Robot;
  FighterModel model;

  GameObject* body = GameObject::Create("Model", &root.transform());
  body->transform().SetLocalScale(Vector3(scale));
  GameObject* hips = Joint("Hips", body->transform(), {0, 1, 0});
  Part(*hips, Meshes::Box(robot ? Vector3{0.62f, 0.22f, 0.4f} : Vector3{0.42f, 0.16f, 0.24f}),
       robot ? pal.skin : pal.gear, {0, 0, 0});  // pelvis, belt
  GameObject* torso = Joint("Torso", hips->transform(), {0, 0.05f, 0});
  Part(*torso, Meshes::Box(robot ? Vector3{0.7f, 0.6f, 0.45f} : Vector3{0.45f, 0.55f, 0.25f}),
       pal.body, {0, 0.3f, 0});
  GameObject* head = Joint("Head", torso->transform(), {0, 0.65f, 0});
  Part(*head, robot ? Meshes::Box({0.3f, 0.25f, 0.3f}) : Meshes::Sphere(0.13f, 12, 8), pal.skin,
       {0, 0.1f, 0});
  if (!robot) Part(*head, Meshes::Sphere(0.15f, 12, 6), pal.gear, {0, 0.16f, -0.01f});  // helmet

  for (auto [name, x] : {std::pair{"ArmL", -1.f}, std::pair{"ArmR", 1.f}}) {
    GameObject* arm = Joint(name, torso->transform(), {x * (robot ? 0.48f : 0.3f), 0.52f, 0});
    const float thick = robot ? 0.24f : 0.13f;
    Part(*arm, Meshes::Box({thick, 0.62f, thick}), pal.body, {0, -0.3f, 0});
    if (robot) Part(*arm, Meshes::Box({0.34f, 0.18f, 0.34f}), pal.skin, {0, 0.02f, 0});  // shoulder
  }
  for (auto [name, x] : {std::pair{"LegL", -1.f}, std::pair{"LegR", 1.f}}) {
    GameObject* leg = Joint(name, hips->transform(), {x * (robot ? 0.2f : 0.12f), 0, 0});
    Part(*leg, Meshes::Box(robot ? Vector3{0.3f, 0.95f, 0.32f} : Vector3{0.16f, 0.95f, 0.18f}),
         pal.gear, {0, -0.48f, 0});
  }

  // The rifle is held at the chest, pointing forward; its flash sits at the muzzle.
  GameObject* gun = Joint("Gun", torso->transform(), {0.12f, 0.35f, 0.25f});
  Part(*gun, Meshes::Box({0.07f, 0.1f, robot ? 0.9f : 0.65f}), pal.gun, {0, 0, 0.2f});
  GameObject* flash = Joint("MuzzleFlash", gun->transform(), {0, 0, robot ? 0.7f : 0.58f});
  model.muzzleFlash = flash->AddComponent<MeshRenderer>(Meshes::Sphere(0.08f, 8, 6), pal.flash);
  model.muzzleFlash->castShadows = false;
  model.muzzleFlash->SetEnabled(false);

  auto* anim = root.AddComponent<Animation>();
  anim->playAutomatically = false;
  for (const char* clip : {"idle", "walk", "run", "shoot", "hit", "death"})
    anim->AddClip(Clip(clip));
  return model;
}

}  // namespace content
