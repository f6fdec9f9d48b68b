// Thirty soldiers hunting the robot on a 120 m square with walls, beside the same count of bare
// navigation agents chasing it the same way (a new destination every 0.3 s).
//   BM_Frame/Soldiers     one whole headless frame: behaviour, sight sweeps, shots, navigation,
//                         physics and animation of 30 template soldiers
//   BM_Frame/BareAgents   the same frame with 30 agents (capsule, agent, no behaviour)
//   BM_SightSweeps        30 line-of-sight tests (sphere sweeps), one per soldier
//   BM_Shots              30 shots (ray against every layer of the search mask), one per soldier
// Counters: shots fired and frames in which the robot was hit, per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/combat/CombatTemplates.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/combat/AI.h"
#include "game/combat/NPCAttack.h"
#include "game/robot/HeroControllerExtension.h"

namespace {
using namespace engine;

constexpr int kSoldiers = 30;
constexpr double kFrame = 1.0 / 60;

// Walks the robot round a 12 m circle so the hunters keep moving.
class Circler : public Component {
 public:
  void Update() override {
    const float a = Time::time() * 0.4f;
    transform().SetPosition({12 * std::cos(a), 0, 12 * std::sin(a)});
  }
};

// A bare agent that chases the robot as a soldier's hunt does, every 0.3 s.
class Chaser : public Component {
 public:
  Transform* target = nullptr;
  float next = 0;
  void Update() override {
    if (Time::time() < next) return;
    next = Time::time() + 0.3f;
    GetComponent<NavMeshAgent>()->SetDestination(target->position());
  }
};

bool bareAgents = false;

void BuildArena(Scene&) {
  NavMeshBuildInput in;
  in.AddRectangle({0, 0, 0}, 120, 120);
  const Vector3 walls[] = {{-25, 1.5f, 0}, {25, 1.5f, 0}, {0, 1.5f, 25}, {0, 1.5f, -25}};
  for (const Vector3& w : walls) {
    const Vector3 half = w.x != 0 ? Vector3(0.5f, 1.5f, 8) : Vector3(8, 1.5f, 0.5f);
    in.AddObstacle(w, half);
    GameObject* o = GameObject::Create("Wall");
    o->transform().SetPosition(w);
    o->AddComponent<BoxCollider>()->SetSize(half * 2.0f);
  }
  NavMesh::SetActive(NavMesh::Build(in));

  GameObject* robot = GameObject::Create("RobotHero");
  robot->SetTag("Player");
  auto* body = robot->AddComponent<CapsuleCollider>();
  body->SetRadius(1);
  body->SetHeight(4);
  body->SetCenter({0, 2, 0});
  robot->AddComponent<game::HeroControllerExtension>();
  robot->AddComponent<Circler>();

  for (int i = 0; i < kSoldiers; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSoldiers;
    const Vector3 at{40 * std::cos(a), 0, 40 * std::sin(a)};
    const Quaternion facing = Quat::LookRotation(Vec3::Normalized(-at));
    if (bareAgents) {
      GameObject* o = GameObject::Create("Agent");
      o->transform().SetPositionAndRotation(at, facing);
      auto* c = o->AddComponent<CapsuleCollider>();
      c->SetRadius(0.35f);
      c->SetHeight(1.9f);
      c->SetCenter({0, 0.95f, 0});
      auto* agent = o->AddComponent<NavMeshAgent>();
      agent->radius = 0.4f;
      agent->speed = 4.5f;
      agent->acceleration = 60;
      o->AddComponent<Chaser>()->target = &robot->transform();
    } else {
      GameObject* s = Instantiate("Soldier", at, facing);
      s->GetComponent<game::AI>()->huntPlayer = true;
    }
  }
}

struct Arena {
  PhysicsSystem physics;
  NavigationSystem nav;
  AnimationSystem anim;
  explicit Arena(bool bare) {
    bareAgents = bare;
    Runtime::Instance().AddSystem(&nav);
    Runtime::Instance().AddSystem(&physics);
    Runtime::Instance().AddSystem(&anim);
    content::RegisterCombatTemplates();
    SceneManager::Register("CombatArena", BuildArena);
    SceneManager::LoadScene("CombatArena");
    SceneManager::ApplyPendingLoad();
    for (int i = 0; i < 120; ++i) Runtime::Instance().Tick(kFrame);  // the hunt is under way
  }
  ~Arena() {
    SceneManager::UnloadActive();
    Runtime::Instance().RemoveSystem(&anim);
    Runtime::Instance().RemoveSystem(&physics);
    Runtime::Instance().RemoveSystem(&nav);
  }
  std::vector<GameObject*> Soldiers() const { return GameObject::FindGameObjectsWithTag("Enemy"); }
};

int ShotsSoFar(const std::vector<GameObject*>& soldiers) {
  int n = 0;
  for (GameObject* s : soldiers) n += s->GetComponent<game::NPCAttack>()->shotsTotal;
  return n;
}

void BM_Frame(benchmark::State& state) {
  const bool bare = state.range(0) == 1;
  Arena arena(bare);
  const auto soldiers = arena.Soldiers();
  const int shots0 = ShotsSoFar(soldiers);
  for (auto _ : state) Runtime::Instance().Tick(kFrame);
  state.SetLabel(bare ? "BareAgents" : "Soldiers");
  state.counters["shots/frame"] = benchmark::Counter(
      static_cast<double>(ShotsSoFar(soldiers) - shots0) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SightSweeps(benchmark::State& state) {
  Arena arena(false);
  std::vector<game::AI*> ais;
  for (GameObject* s : arena.Soldiers()) ais.push_back(s->GetComponent<game::AI>());
  int seen = 0;
  for (auto _ : state)
    for (game::AI* ai : ais) seen += ai->CanSeeTarget();
  state.counters["visible"] = benchmark::Counter(
      static_cast<double>(seen) / static_cast<double>(state.iterations() * ais.size()));
}
BENCHMARK(BM_SightSweeps)->Unit(benchmark::kMicrosecond);

void BM_Shots(benchmark::State& state) {
  Arena arena(false);
  std::vector<game::NPCAttack*> guns;
  for (GameObject* s : arena.Soldiers()) guns.push_back(s->GetComponent<game::NPCAttack>());
  for (auto _ : state)
    for (game::NPCAttack* g : guns) {
      g->shooting = false;
      g->Fire();
    }
}
BENCHMARK(BM_Shots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
