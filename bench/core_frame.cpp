// Costs of the engine core: a frame of many components, live routines, event raises, a saved set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"

using namespace engine;

namespace {
// Times the engine's own overhead by giving it components, routines and handlers that do almost
// nothing. The scene benchmarks go through Boot, which resets the shared Runtime, registers the
// builder as "Bench" and boots it, and they reset the Runtime again when done. The event and prefs
// cases need no scene but clean up their own global state.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += Time::deltaTime(); }
  void LateUpdate() override { angle *= 0.999f; }
};

struct Waiter : Component {
  int laps = 0;
  // Never finishes: each resume adds a lap and suspends again, so the number of live routines
  // stays constant while frames are timed.
  Routine Loop() {
    for (;;) {
      ++laps;
      co_await NextFrame();
    }
  }
};

void Boot(std::function<void(Scene&)> build) {
  Runtime::Instance().Reset();
  SceneManager::Register("Bench", std::move(build));
  Runtime::Instance().Boot("Bench");
}

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
  Boot([](Scene& s) {
    for (int i = 0; i < 1000; ++i) {
      GameObject* o = s.CreateObject("o");
      for (int c = 0; c < 3; ++c) o->AddComponent<Spinner>();
    }
  });
  for (auto _ : state) Runtime::Instance().Tick(1.0 / 60);
  Runtime::Instance().Reset();
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components);

void BM_10000LiveRoutinesResumingEachFrame(benchmark::State& state) {
  std::vector<Waiter*> waiters;
  Boot([&](Scene& s) {
    for (int i = 0; i < 100; ++i) waiters.push_back(s.CreateObject("w")->AddComponent<Waiter>());
  });
  // Relies on the builder having filled the vector by the time Boot returns. 100 waiters with 100
  // routines each make the 10000.
  for (Waiter* w : waiters)
    for (int i = 0; i < 100; ++i) w->StartCoroutine(w->Loop());
  for (auto _ : state) Runtime::Instance().Tick(1.0 / 60);
  Runtime::Instance().Reset();
}
BENCHMARK(BM_10000LiveRoutinesResumingEachFrame);

struct Hub {
  int hits = 0;
  void On(int v) { hits += v; }
};
using Ping = Delegate<int>;
Event<Ping> pingEvent;

void BM_EventRaiseWith50Handlers(benchmark::State& state) {
  std::vector<Hub> hubs(50);
  // Handlers keep the address of their hub, so the vector must not grow after this.
  for (Hub& h : hubs) pingEvent.Add({&h, &Hub::On});
  for (auto _ : state) pingEvent.Raise(1);
  benchmark::DoNotOptimize(hubs[0].hits);
  // The event is global and outlives hubs, so its handlers must go before the vector is destroyed.
  pingEvent.Clear();
}
BENCHMARK(BM_EventRaiseWith50Handlers);

void BM_PrefsSetInt(benchmark::State& state) {
  // The process id keeps simultaneous runs out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("mr-bench-prefs-" + std::to_string(getpid()));
  Prefs::Open(dir.string());
  int i = 0;
  for (auto _ : state) Prefs::SetInt("coins", ++i);
  Prefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);
}  // namespace

BENCHMARK_MAIN();
