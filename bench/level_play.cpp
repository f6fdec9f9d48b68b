// Entering play of a level (the "GamePlay" reload with the level handler, HUD and hub) and a
// steady frame of play with the HUD's bars and timer running, headless. The allocation counter
// shows what a steady frame allocates (the goal is nothing).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/missions/HiestHandler.h"
#include "game/state/GameConstants.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {
using namespace engine;

void EnterPlay(int level) {
  game::GameConstants::currentLevel = level;
  game::GameConstants::PlayLevel = true;
  SceneManager::LoadScene("GamePlay");
  Runtime::Instance().Tick(1.0 / 60);  // the reload happens at the end of this frame
}

void Boot() {
  Prefs::Open("");
  Runtime::Instance().Reset();
  content::RegisterContent();
  Runtime::Instance().Boot("GamePlay");
  Runtime::Instance().Tick(1.0 / 60);
}

void BM_EnterPlayOfALevel(benchmark::State& state) {
  Boot();
  for (auto _ : state) EnterPlay(7);
  state.counters["objects"] = static_cast<double>(SceneManager::ActiveScene()->ObjectCount());
  Runtime::Instance().Reset();
}
BENCHMARK(BM_EnterPlayOfALevel)->Unit(benchmark::kMillisecond);

void BM_SteadyPlayFrame(benchmark::State& state) {
  Boot();
  EnterPlay(7);
  for (int i = 0; i < 60 * 12; ++i) Runtime::Instance().Tick(1.0 / 60);
  game::HiestHandler::ShowLevelObjective.Raise();
  SceneManager::ActiveScene()
      ->FindIncludingInactive("Canvas/GamePlayUI/ObjectiveDialogue/Box/OK")
      ->GetComponent<Button>()
      ->Click();
  for (int i = 0; i < 10; ++i) Runtime::Instance().Tick(1.0 / 60);
  const long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    Runtime::Instance().Tick(1.0 / 60);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
  Runtime::Instance().Reset();
}
BENCHMARK(BM_SteadyPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
