// "GamePlay" destroyed and rebuilt headless (sounds cached), and the sounds' first synthesis
// against a cached reload.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"

namespace {
using namespace engine;

void BM_GamePlayReload(benchmark::State& state) {
  Prefs::Open("");
  content::RegisterContent();
  AudioSystem audio(AudioSystem::Device::Null);
  Runtime& rt = Runtime::Instance();
  rt.AddSystem(&audio);
  rt.Reset();
  rt.Boot("GamePlay");
  rt.Tick(1.0 / 60);
  const int loadsBefore = SceneManager::LoadCount();
  for (auto _ : state) {
    SceneManager::LoadScene("GamePlay");
    rt.Tick(1.0 / 60);  // end of frame: old scene destroyed, new one built; next Start runs here
    rt.Tick(1.0 / 60);
  }
  state.counters["objects"] = static_cast<double>(SceneManager::ActiveScene()->ObjectCount());
  state.counters["loadsPerIteration"] =
      static_cast<double>(SceneManager::LoadCount() - loadsBefore) /
      static_cast<double>(state.iterations());
  rt.Reset();
  rt.RemoveSystem(&audio);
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
