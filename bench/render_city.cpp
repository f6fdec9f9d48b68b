// The renderer on a full city view: 300 static buildings on a street grid with roads and
// sidewalks, plus moving soldiers, cars and a robot, seen from above its edge.
//   BM_CityFrame_NullBackend   CPU time to plan and submit a frame (draw calls, triangles,
//                              heap allocations per frame)
//   BM_CityFrame_Gl            frames per second with the GL backend at 1280x720
//   BM_ClearOnlyFrame_Gl       the same window clearing only, the floor of the GL figures
// The GL ones need a display: run under xvfb-run -s "-screen 0 1280x720x24" for software GL.
// MR_BENCH_SCREENSHOT=FILE saves the last city frame as a PNG.
#include <benchmark/benchmark.h>

#include "bench/RenderCounters.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

GameObject* Put(MeshRef mesh, MaterialRef mat, Vector3 pos, bool isStatic, float yaw = 0) {
  GameObject* o = GameObject::Create("Part");
  o->transform().SetPosition(pos);
  o->transform().SetEulerAngles({0, yaw, 0});
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat))->isStatic = isStatic;
  return o;
}
// Ground-level pieces receive shadows but cast none.
void PutGround(MeshRef mesh, MaterialRef mat, Vector3 pos, float yaw = 0) {
  Put(std::move(mesh), std::move(mat), pos, true, yaw)->GetComponent<MeshRenderer>()->castShadows =
      false;
}

void BuildCity(Scene&) {
  GameObject::Create("Environment")->AddComponent<Environment>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<DirectionalLight>();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({-40, 70, -40});
  cam->transform().LookAt({250, 0, 200});
  cam->AddComponent<Camera>();

  const char* looks[] = {"BuildingWindowsDay", "BuildingGlass", "BuildingBrick",
                         "BuildingWindowsNight"};
  MaterialRef facades[4];
  for (int i = 0; i < 4; ++i) facades[i] = MakeMaterial({1, 1, 1, 1}, looks[i]);
  auto road = MakeMaterial({1, 1, 1, 1}, "Road"), walk = MakeMaterial({1, 1, 1, 1}, "Sidewalk");
  PutGround(Meshes::Plane({1200, 1200}, {120, 120}), MakeMaterial({1, 1, 1, 1}, "Grass"),
            {300, 0, 300});
  // 20 x 15 blocks of one building each, 40 m apart, streets between.
  const int nx = 20, nz = 15;
  for (int x = 0; x <= nx; ++x)
    PutGround(Meshes::Plane({10, 600}, {1, 60}), road, {x * 40.f - 20, 0.02f, 280});
  for (int z = 0; z <= nz; ++z)
    PutGround(Meshes::Plane({10, 820}, {1, 82}), road, {380, 0.03f, z * 40.f - 20}, 90);
  uint32_t h = 12345;
  auto rnd = [&h] { return (h = h * 1664525u + 1013904223u) >> 8 & 0xffff; };
  for (int x = 0; x < nx; ++x)
    for (int z = 0; z < nz; ++z) {
      PutGround(Meshes::Box({30, 0.2f, 30}, {0.25f, 0.25f}), walk, {x * 40.f, 0.1f, z * 40.f});
      const float height = 12 + static_cast<float>(rnd() % 60);
      Put(Meshes::Box({22, height, 22}, {0.25f, 0.25f}), facades[rnd() % 4],
          {x * 40.f, height * 0.5f, z * 40.f}, true);
    }
  // Moving things: 30 soldiers, 12 cars, the robot, an effect.
  auto soldier = MakeMaterial({0.35f, 0.4f, 0.25f, 1});
  for (int i = 0; i < 30; ++i)
    Put(Meshes::Capsule(0.35f, 1.8f), soldier, {20.f + i * 3, 0.9f, 18}, false);
  auto car = MakeMaterial({0.8f, 0.1f, 0.1f, 1});
  for (int i = 0; i < 12; ++i)
    Put(Meshes::Box({2, 1.4f, 4.5f}), car, {-20, 0.7f, 10.f + i * 20}, false);
  Put(Meshes::Box({2, 6, 1.5f}), MakeMaterial({1, 1, 1, 1}, "CamoGreen"), {30, 3, 30}, false);
  GameObject* fire = GameObject::Create("Fire");
  fire->transform().SetPosition({60, 1, 60});
  fire->AddComponent<ParticleSystem>()->rateOverTime = 80;
}

struct CityWorld {
  CityWorld() {
    SceneManager::Register("City", BuildCity);
    Runtime::Instance().Boot("City");
    Runtime::Instance().Tick(1.0 / 60);  // let the fire emit
  }
  ~CityWorld() { Runtime::Instance().Reset(); }
};

void BM_CityFrame_NullBackend(benchmark::State& state) {
  CityWorld world;
  Renderer renderer;
  renderer.RenderFrame(1280, 720);      // builds the static batches once
  bench::AllocationsSince allocations;  // steady frames should make none
  for (auto _ : state) renderer.RenderFrame(1280, 720);
  bench::ReportRenderStats(state, renderer);
  state.counters["allocsPerFrame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CityFrame_NullBackend)->Unit(benchmark::kMicrosecond);

// One window and GL renderer shared by the GL benchmarks.
struct GlWindow {
  DesktopApp app;
  std::unique_ptr<Renderer> renderer;
  std::string error;
  bool Open() {
    if (renderer) return true;
    DesktopConfig c;
    c.vsync = false;
    c.frameCap = 0;
    if (!app.Open(c, error)) return false;
    auto backend = CreateGlBackend(error);
    if (!backend) return false;
    renderer = std::make_unique<Renderer>(std::move(backend));
    return true;
  }
  static GlWindow& Get() {
    static GlWindow w;
    return w;
  }
};

void RunGl(benchmark::State& state, bool withCity) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under xvfb-run)");
  GlWindow& w = GlWindow::Get();
  if (!w.Open()) return state.SkipWithError(w.error.c_str());
  std::unique_ptr<CityWorld> world;
  if (withCity) world = std::make_unique<CityWorld>();
  Renderer& renderer = *w.renderer;
  for (int i = 0; i < 3; ++i) renderer.RenderFrame(1280, 720);  // uploads
  for (auto _ : state) {
    w.app.PumpEvents();
    renderer.RenderFrame(1280, 720);
    w.app.Present();
    renderer.backend().WaitForGpu();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  bench::ReportRenderStats(state, renderer);
  std::string error;
  if (const char* shot = std::getenv("MR_BENCH_SCREENSHOT"); shot && withCity)
    SaveScreenshot(renderer.backend(), shot, error);
}

void BM_CityFrame_Gl(benchmark::State& state) {
  RunGl(state, true);
}
void BM_ClearOnlyFrame_Gl(benchmark::State& state) {
  RunGl(state, false);
}
BENCHMARK(BM_ClearOnlyFrame_Gl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CityFrame_Gl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
