// Cost of the player's robot per frame: motion step, ground ray, animator with root motion and
// foot IK pass, flight tilt and follow camera with its wall check, in a small physics scene,
// walking and flying. Also counts heap allocations per frame in steady play.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/robot/RobotHeroTemplate.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/robot/HeroCtrl.h"

namespace {
using namespace engine;

// Boots a scene of ground, wall, camera and robot and returns the robot's controller. The builder
// writes ctrl through a reference to this function's local, so the scene has to be built before
// Boot returns; built any later, the result here would still be null.
game::HeroCtrl* Boot() {
  game::HeroCtrl* ctrl = nullptr;
  Runtime::Instance().Reset();
  Input::Reset();
  SceneManager::Register("RobotBench", [&ctrl](Scene&) {
    GameObject* ground = GameObject::Create("Ground");
    // The centre sits half the box's height below zero, so the top face is at -0.5 + 0.5 = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 5, -30});
    wall->AddComponent<BoxCollider>()->SetSize({40, 10, 1});
    GameObject* cam = GameObject::Create("MainCamera");
    cam->SetTag("MainCamera");
    ctrl = content::BuildRobotHeroObject()->GetComponent<game::HeroCtrl>();
  });
  Runtime::Instance().Boot("RobotBench");
  return ctrl;
}

// The three systems are locals, so they must leave the Runtime before this function returns, or it
// would go on holding pointers to dead objects.
void Run(benchmark::State& state, bool fly) {
  InputSystem input;
  PhysicsSystem physics;
  AnimationSystem animation;
  for (EngineSystem* s : {static_cast<EngineSystem*>(&input), static_cast<EngineSystem*>(&physics),
                          static_cast<EngineSystem*>(&animation)})
    Runtime::Instance().AddSystem(s);
  game::HeroCtrl* ctrl = Boot();
  // 30 ticks of 0.02 s give the robot 0.6 s without input before it takes off or starts to walk.
  for (int i = 0; i < 30; ++i) Runtime::Instance().Tick(0.02);
  if (fly) ctrl->StartFlying();
  Input::SetAxis("Vertical", 1);
  Input::SetAxis("Horizontal_Touch", 0.3f);
  for (int i = 0; i < 120; ++i) Runtime::Instance().Tick(0.02);  // warm: settled, buffers sized
  // Counting starts after the 2.4 s warm-up, so one-time buffer growth stays out of
  // allocs_per_frame.
  bench::AllocationsSince allocations;
  for (auto _ : state) Runtime::Instance().Tick(0.02);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
  // Read before the Reset below ends the scene; the label shows which state the run really ended
  // in.
  state.SetLabel(game::HeroCtrl::StateName(ctrl->baseState));
  Runtime::Instance().Reset();
  for (EngineSystem* s : {static_cast<EngineSystem*>(&input), static_cast<EngineSystem*>(&physics),
                          static_cast<EngineSystem*>(&animation)})
    Runtime::Instance().RemoveSystem(s);
}

void BM_RobotFrameWalking(benchmark::State& state) {
  Run(state, false);
}
void BM_RobotFrameFlying(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_RobotFrameWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RobotFrameFlying)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
