// Entering play of a level (the "GamePlay" reload with the level handler, HUD and hub) and a
// steady frame of play with the HUD's bars and timer running, headless, with every system the
// binary installs (physics, navigation, animation, audio, render planning). The allocation
// counter shows what a steady frame allocates (the goal is nothing).
//   BM_FightFrame/0, /1   a frame of the docks' street fight (six gunmen, traffic) without and
//                         with the effects of a heavy fight running: boost blur and speed lines,
//                         the mini-gun's tracers and sparks, a rocket blast every half second,
//                         the enemies' tracers and impacts. Frame time is the simulation with the
//                         frame's planning on the null backend; counters give the particles and
//                         the draw calls the frame plans.
#include <unistd.h>

#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/GameSession.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/HiestHandler.h"
#include "game/robot/HeroControllerExtension.h"

namespace {
using namespace engine;
using bench::EnterPlay;
using bench::Play;

void BM_EnterPlayOfALevel(benchmark::State& state) {
  bench::GameSession session;
  for (auto _ : state) EnterPlay(7);
  state.counters["objects"] = static_cast<double>(SceneManager::ActiveScene()->ObjectCount());
}
BENCHMARK(BM_EnterPlayOfALevel)->Unit(benchmark::kMillisecond);

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory after 100 more reloads into play, against the first ten (caches warm by then).
void BM_HundredReloadsMemoryGrowth(benchmark::State& state) {
  bench::GameSession session;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) EnterPlay(i % 17);
    const long before = ResidentKilobytes();
    for (int i = 0; i < 100; ++i) EnterPlay(i % 17);
    const long after = ResidentKilobytes();
    state.counters["rssKB"] = static_cast<double>(after);
    state.counters["growthPercent"] =
        100.0 * static_cast<double>(after - before) / static_cast<double>(before);
  }
}
BENCHMARK(BM_HundredReloadsMemoryGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SteadyPlayFrame(benchmark::State& state) {
  bench::GameSession session;
  EnterPlay(7);
  Play(60 * 12);
  game::HiestHandler::ShowLevelObjective.Raise();
  SceneManager::ActiveScene()
      ->FindIncludingInactive("Canvas/GamePlayUI/ObjectiveDialogue/Box/OK")
      ->GetComponent<Button>()
      ->Click();
  Play(10);
  bench::AllocationsSince allocations;
  long frames = 0;
  for (auto _ : state) {
    Runtime::Instance().Tick(1.0 / 60);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyPlayFrame)->Unit(benchmark::kMicrosecond);

void BM_FightFrame(benchmark::State& state) {
  const bool effects = state.range(0) != 0;
  bench::GameSession session;
  RenderSystem& render = *RenderSystem::Instance();
  render.SetPlanOnDemand(false);  // the fight's frames are drawn, as on a screen
  EnterPlay(8);
  Play(60 * 12);
  game::HiestHandler::ShowLevelObjective.Raise();
  Scene& scene = *SceneManager::ActiveScene();
  scene.FindIncludingInactive("Canvas/GamePlayUI/ObjectiveDialogue/Box/OK")
      ->GetComponent<Button>()
      ->Click();
  Play(60 * 3);
  GameObject* robot = scene.FindIncludingInactive("RobotHero");
  auto* gun = robot->GetComponent<game::HeroControllerExtension>()
                  ->miniGun->GetComponent<game::MiniGun_FireScript_Handler>();
  if (effects)
    scene.FindIncludingInactive("GamePlayManager")
        ->GetComponent<game::GamePlayManager>()
        ->BoostActive();
  long frames = 0;
  int64_t particles = 0;
  bench::AllocationsSince allocations;
  for (auto _ : state) {
    if (effects) {
      const Vector3 ahead = robot->transform().position() + robot->transform().forward() * 20.0f;
      if (gun->pst) gun->pst->SetEmissionEnabled(true);
      if (gun->impactSparks)
        gun->impactSparks->EmitAt(ahead + Vector3(0, 1.5f, 0), -robot->transform().forward(), 2);
      if (frames % 30 == 0) Instantiate("Explosion", ahead, Quat::identity);
    }
    Runtime::Instance().Tick(1.0 / 60);
    particles += static_cast<int64_t>(render.renderer().packet().particles.size());
    ++frames;
  }
  state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(frames);
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(frames);
  state.counters["particleDraws"] = render.renderer().stats().particleDrawCalls;
  state.counters["drawCalls"] = render.renderer().stats().drawCalls;
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
