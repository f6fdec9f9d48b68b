// The city of the shipped game on screen and in the world.
//   BM_EnvironmentBuild_First   the first "Environment" build and switch-on of the process:
//                               geometry, textures, colliders, traffic and the navigation mesh
//   BM_EnvironmentBuild_Cached  the same after the first, with the first frame that merges the
//                               static batches again: what every reload into play pays
//   BM_FullCityFrame_NullBackend CPU time to plan and submit a frame of the whole city seen from
//                               above its south-west corner, ticked so the traffic moves (draw
//                               calls, triangles)
//   BM_CityViews_Gl             frames with the GL backend from the views below (needs a display:
//                               xvfb-run -s "-screen 0 1280x720x24"); MR_CITY_SHOTS=DIR saves one
//                               PNG per view: overview, flight, street, traffic, hospital, petrol
#include <benchmark/benchmark.h>

#include "bench/RenderCounters.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/GamePlayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

struct View {
  const char* name;
  Vector3 from, to;
};
constexpr View kViews[] = {
    {"overview", {-260, 190, -260}, {20, 0, 20}}, {"flight", {-20, 55, -95}, {10, 15, 10}},
    {"street", {3, 3.5f, -80}, {3, 4, 0}},        {"traffic", {-41, 3, -6}, {-47.5f, 1, 6}},
    {"hospital", {20, 8, -12}, {25, 10, 30}},     {"petrol", {-140, 10, -60}, {-175, 2, -25}}};

GameObject* Look(const View& v) {
  GameObject* cam = GameObject::Find("BenchCamera");
  if (!cam) {
    cam = GameObject::Create("BenchCamera");
    cam->AddComponent<Camera>()->farClipPlane = 1500;
  }
  cam->transform().SetPosition(v.from);
  cam->transform().LookAt(v.to);
  return cam;
}

void BuildCityScene(Scene&) {
  GameObject* env = content::BuildEnvironment();
  env->SetActive(true);
  Look(kViews[0]);
}

struct CityWorld {
  CityWorld() {
    SceneManager::Register("City", BuildCityScene);
    Runtime::Instance().Boot("City");
    Runtime::Instance().Tick(1.0 / 60);
  }
  ~CityWorld() { Runtime::Instance().Reset(); }
};

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_EnvironmentBuild_First(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    CityWorld world;
    state.SetIterationTime(Ms(std::chrono::steady_clock::now() - t0) / 1000);
  }
}
BENCHMARK(BM_EnvironmentBuild_First)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EnvironmentBuild_Cached(benchmark::State& state) {
  CityWorld world;
  Renderer renderer;
  for (auto _ : state) {
    SceneManager::LoadScene("City");
    Runtime::Instance().Tick(1.0 / 60);
    renderer.RenderFrame(1280, 720);  // the static batches are merged again for the new scene
  }
}
BENCHMARK(BM_EnvironmentBuild_Cached)->Unit(benchmark::kMillisecond);

// Each frame ticks first, so the traffic moves and its world matrices are computed afresh; the
// time is that of planning and submitting the frame, the tick's own is a counter.
void BM_FullCityFrame_NullBackend(benchmark::State& state) {
  CityWorld world;
  Renderer renderer;
  renderer.RenderFrame(1280, 720);  // merges the static batches once
  double tickMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Runtime::Instance().Tick(1.0 / 60);
    const auto t1 = std::chrono::steady_clock::now();
    renderer.RenderFrame(1280, 720);
    state.SetIterationTime(Ms(std::chrono::steady_clock::now() - t1) / 1000);
    tickMs += Ms(t1 - t0);
  }
  state.counters["tick_us"] = 1000 * tickMs / static_cast<double>(state.iterations());
  bench::ReportRenderStats(state, renderer);
}
BENCHMARK(BM_FullCityFrame_NullBackend)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CityViews_Gl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under xvfb-run)");
  DesktopApp app;
  DesktopConfig c;
  c.vsync = false;
  c.frameCap = 0;
  std::string error;
  if (!app.Open(c, error)) return state.SkipWithError(error.c_str());
  auto backend = CreateGlBackend(error);
  if (!backend) return state.SkipWithError(error.c_str());
  Renderer renderer(std::move(backend));
  CityWorld world;
  auto frame = [&](const View& v) {
    Look(v);
    app.PumpEvents();
    Runtime::Instance().Tick(1.0 / 60);
    renderer.RenderFrame(1280, 720);
    app.Present();
    renderer.backend().WaitForGpu();
  };
  if (const char* shots = std::getenv("MR_CITY_SHOTS"))
    for (const View& v : kViews) {
      for (int i = 0; i < 3; ++i) frame(v);
      SaveScreenshot(renderer.backend(), std::string(shots) + "/city-" + v.name + ".png", error);
    }
  size_t n = 0;
  for (auto _ : state) frame(kViews[n++ % std::size(kViews)]);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  bench::ReportRenderStats(state, renderer);
}
BENCHMARK(BM_CityViews_Gl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
