#pragma once
// Small combat scenes for tests: the physics, navigation and animation systems for the test's
// lifetime, a floor navmesh, a stand-in robot, walls, a hand-built soldier and a recorder of the
// combat events.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/combat/AI.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/HomingMissile_Launcher.h"
#include "game/combat/LauncherMechanics_Handler.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/NPCRegistry.h"
#include "game/robot/HeroControllerExtension.h"

namespace combat_test {
using namespace engine;
using namespace game;

// Declare before the TestWorld so the systems see the test scene unload.
class CombatSystems {
 public:
  CombatSystems() {
    Runtime::Instance().AddSystem(&nav_);
    Runtime::Instance().AddSystem(&anim_);
    Random::InitState(7);
  }
  ~CombatSystems() {
    Runtime::Instance().RemoveSystem(&anim_);
    Runtime::Instance().RemoveSystem(&nav_);
  }

 private:
  ScopedPhysics physics_;
  NavigationSystem nav_;
  AnimationSystem anim_;
};

// A 60 m floor at y = 0 made the scene's navmesh.
inline void FloorMesh() {
  NavMeshBuildInput in;
  in.settings.tileSize = 64;
  in.AddRectangle({0, 0, 0}, 60, 60);
  NavMesh::SetActive(NavMesh::Build(in));
}

inline BoxCollider* Wall(const char* name, const Vector3& at, const Vector3& size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  auto* b = o->AddComponent<BoxCollider>();
  b->SetSize(size);
  return b;
}

// "RobotHero", tagged "Player", a 4 m capsule; with its health component unless told otherwise.
inline GameObject* Robot(const Vector3& at, bool withHealth = true) {
  GameObject* r = GameObject::Create("RobotHero");
  r->SetTag("Player");
  r->transform().SetPosition(at);
  auto* c = r->AddComponent<CapsuleCollider>();
  c->SetRadius(1);
  c->SetHeight(4);
  c->SetCenter({0, 2, 0});
  if (withHealth) r->AddComponent<HeroControllerExtension>();
  return r;
}

inline std::shared_ptr<const AnimationClip> TestClip(const char* name, float length) {
  auto c = std::make_shared<AnimationClip>(name, length, false);
  c->AddEulerKey("Body", 0, {0, 0, 0});
  return c;
}

struct Soldier {
  GameObject* root = nullptr;
  AI* ai = nullptr;
  NPCAttack* attack = nullptr;
  CharacterDamage* damage = nullptr;
  Animation* anim = nullptr;
};

// A soldier facing +Z: capsule, agent, the six named clips, damage, gun and behaviour.
inline Soldier MakeSoldier(const Vector3& at, const char* name = "Soldier") {
  Soldier s;
  s.root = GameObject::Create(name);
  s.root->SetTag("Enemy");
  s.root->transform().SetPosition(at);
  GameObject::Create("Body", &s.root->transform());
  auto* c = s.root->AddComponent<CapsuleCollider>();
  c->SetRadius(0.35f);
  c->SetHeight(1.9f);
  c->SetCenter({0, 0.95f, 0});
  auto* agent = s.root->AddComponent<NavMeshAgent>();
  agent->radius = 0.4f;
  s.anim = s.root->AddComponent<Animation>();
  s.anim->playAutomatically = false;
  for (auto [clip, length] : {std::pair{"idle", 1.f},
                              {"walk", 1.f},
                              {"run", 0.6f},
                              {"shoot", 0.4f},
                              {"hit", 0.5f},
                              {"death", 1.f}})
    s.anim->AddClip(TestClip(clip, length));
  s.damage = s.root->AddComponent<CharacterDamage>();
  s.damage->BodyDestroyTime = 2;
  s.attack = s.root->AddComponent<NPCAttack>();
  s.ai = s.root->AddComponent<AI>();
  s.ai->shootRange = 25;
  s.ai->attackRange = 40;
  return s;
}

// Counts the combat events raised while it is enabled.
class Recorder : public Component {
 public:
  std::vector<float> playerDamage;
  int kills = 0;
  std::vector<GameObject*> gunReports;
  std::vector<GameObject*> rocketStrikes;
  std::vector<bool> rocketButton;

  void OnEnable() override {
    NPCAttack::ConsumePlayerHealth.Add({this, &Recorder::OnPlayerDamage});
    CharacterDamage::EnemyKilled.Add({this, &Recorder::OnKill});
    MiniGun_FireScript_Handler::GunBulletsFired.Add({this, &Recorder::OnGun});
    HomingMissile_Launcher::RocketFired.Add({this, &Recorder::OnRocket});
    LauncherMechanics_Handler::SetRocketButton.Add({this, &Recorder::OnButton});
  }
  void OnDisable() override {
    NPCAttack::ConsumePlayerHealth.Remove({this, &Recorder::OnPlayerDamage});
    CharacterDamage::EnemyKilled.Remove({this, &Recorder::OnKill});
    MiniGun_FireScript_Handler::GunBulletsFired.Remove({this, &Recorder::OnGun});
    HomingMissile_Launcher::RocketFired.Remove({this, &Recorder::OnRocket});
    LauncherMechanics_Handler::SetRocketButton.Remove({this, &Recorder::OnButton});
  }

  // What the hub does with a rocket strike: remove the rocket, then deal the 200.
  bool actAsHub = false;

 private:
  void OnPlayerDamage(float d) { playerDamage.push_back(d); }
  void OnKill() { ++kills; }
  void OnGun(GameObject* enemy) { gunReports.push_back(enemy); }
  void OnRocket(GameObject* enemy, HomingMissile_Launcher* rocket) {
    rocketStrikes.push_back(enemy);
    if (!actAsHub) return;
    rocket->DestroyGameobject();
    if (auto* d = enemy->GetComponent<CharacterDamage>())
      d->ApplyDamage(200, Vec3::zero, Vec3::zero, nullptr, true, false);
  }
  void OnButton(bool usable) { rocketButton.push_back(usable); }
};

inline Recorder* MakeRecorder() {
  return GameObject::Create("Recorder")->AddComponent<Recorder>();
}

}  // namespace combat_test
