// "GamePlay" destroyed and rebuilt headless with every system the binary installs (sounds,
// navmesh and meshes cached), and the sounds' first synthesis against a cached reload.
#include <benchmark/benchmark.h>

#include "bench/GameSession.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {
using namespace engine;

void BM_GamePlayReload(benchmark::State& state) {
  bench::GameSession session;
  Runtime& rt = Runtime::Instance();
  const int loadsBefore = SceneManager::LoadCount();
  for (auto _ : state) {
    SceneManager::LoadScene("GamePlay");
    rt.Tick(bench::kFrame);  // end of frame: old scene destroyed, new one built
    rt.Tick(bench::kFrame);  // its Start runs here
  }
  state.counters["objects"] = static_cast<double>(SceneManager::ActiveScene()->ObjectCount());
  state.counters["loadsPerIteration"] =
      static_cast<double>(SceneManager::LoadCount() - loadsBefore) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_GamePlayReload)->Unit(benchmark::kMillisecond);

void BM_SoundsFirstSynthesis(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundLibrary::ClearCache();
    content::SoundLibrary::BuildAll();
  }
}
BENCHMARK(BM_SoundsFirstSynthesis)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SoundsCachedReload(benchmark::State& state) {
  content::SoundLibrary::BuildAll();
  for (auto _ : state) {
    for (auto name : content::SoundLibrary::Names())
      benchmark::DoNotOptimize(content::SoundLibrary::Get(name));
  }
}
BENCHMARK(BM_SoundsCachedReload)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
