// The renderer in real play: the "GamePlay" scene entered straight into a level with the bot
// playing (--level N --autoplay, seed 1), as the binary runs it.
//   BM_PlayView_PlanSubmit/L   CPU time of our own code to plan and submit a frame (null
//                              backend) of level L's follow view after 25 s of play, at high;
//                              counters: draw calls of the frame (mesh, shadow, particle, post,
//                              UI shares) — the budget is 100 in every view of play
//   BM_PlayFrame_Gl/Q          whole frames (simulation, plan, GL submit, GPU waited for) of the
//                              street fight of level 8 at preset Q (0 low, 1 medium, 2 high),
//                              1280x720; counters fps and processMsPerFrame (CPU time of all
//                              threads, llvmpipe's included: the work, whatever the machine's
//                              load). Needs a display: run under
//                              xvfb-run -s "-screen 0 1280x720x24"; Mesa's llvmpipe uses
//                              LP_NUM_THREADS threads (state it with the figures).
// MR_BENCH_SHOTS=DIR saves the last GL frame of each preset as DIR/play-<preset>.png.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "bench/RenderCounters.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/StartupContent.h"
#include "app/Systems.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/flow/LaunchRouting.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A run of the game from its start into play of `level`, played by the bot for `seconds`.
struct PlayRun {
  PlayRun(int level, double seconds) {
    app::CommandLine cl;
    cl.headless = true, cl.autoplay = true;
    Random::InitState(1);
    game::LaunchRouting::Request({.level = level});  // each run starts straight into its level
    Prefs::Open("");
    Prefs::SetInt("ConsentValue", 2);
    Prefs::SetInt("playingForTheFirstTime", 1);
    content::RegisterContent();
    app::InstallSystems(cl);
    render().SetPlanOnDemand(false);  // every frame is drawn, as on a screen
    Runtime::Instance().Boot("Start");
    Advance(seconds);
  }
  ~PlayRun() {
    Runtime::Instance().Shutdown();
    app::RemoveSystems();
    Runtime::Instance().Reset();
    Prefs::Close();
  }
  static void Advance(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Runtime::Instance().Tick(kFrame);
  }
  static RenderSystem& render() { return *RenderSystem::Instance(); }
};

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](timeval t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

bool ContentReady() {
  static const bool ready = app::PrepareShippedContent(std::cerr);
  return ready;
}

void BM_PlayView_PlanSubmit(benchmark::State& state) {
  if (!ContentReady()) return state.SkipWithError("the shipped content is missing");
  PlayRun run(static_cast<int>(state.range(0)), 25);
  RenderSystem& render = PlayRun::render();
  render.SetQuality(RenderQuality::High);
  Renderer& renderer = render.renderer();
  renderer.RenderFrame(1280, 720);
  for (auto _ : state) renderer.RenderFrame(1280, 720);
  bench::ReportRenderStats(state, renderer);
  const RenderStats& s = renderer.stats();
  state.counters["particleDraws"] = s.particleDrawCalls;
  state.counters["postDraws"] = s.postDrawCalls;
  state.counters["uiDraws"] = s.uiDrawCalls;
  state.counters["camera"] = renderer.packet().hasCamera ? 1 : 0;
}
// A rescue, a heist, the street fight, a robot battle.
BENCHMARK(BM_PlayView_PlanSubmit)->Arg(1)->Arg(3)->Arg(8)->Arg(17)->Unit(benchmark::kMicrosecond);

struct GlWindow {
  DesktopApp app;
  std::string error;
  bool open = false;
  bool Open() {
    if (open) return true;
    DesktopConfig c;
    c.vsync = false;
    c.frameCap = 0;
    open = app.Open(c, error);
    return open;
  }
  static GlWindow& Get() {
    static GlWindow w;
    return w;
  }
};

void BM_PlayFrame_Gl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under xvfb-run)");
  if (!ContentReady()) return state.SkipWithError("the shipped content is missing");
  GlWindow& w = GlWindow::Get();
  if (!w.Open()) return state.SkipWithError(w.error.c_str());
  PlayRun run(8, 20);
  RenderSystem& render = PlayRun::render();
  std::string error;
  auto backend = CreateGlBackend(error);
  if (!backend) return state.SkipWithError(error.c_str());
  render.renderer().SetBackend(std::move(backend));
  render.SetViewport(1280, 720);
  const auto quality = static_cast<RenderQuality>(state.range(0));
  render.SetQuality(quality);
  for (int i = 0; i < 10; ++i) PlayRun::Advance(kFrame);  // uploads
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    w.app.PumpEvents();
    Runtime::Instance().Tick(kFrame);
    w.app.Present();
    render.renderer().backend().WaitForGpu();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["processMsPerFrame"] =
      (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  bench::ReportRenderStats(state, render.renderer());
  state.counters["postDraws"] = render.renderer().stats().postDrawCalls;
  if (const char* dir = std::getenv("MR_BENCH_SHOTS"))
    SaveScreenshot(render.renderer().backend(),
                   std::string(dir) + "/play-" + QualityName(quality) + ".png", error);
  render.renderer().SetBackend(nullptr);  // GL objects go while the context lives
}
BENCHMARK(BM_PlayFrame_Gl)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4);

}  // namespace

BENCHMARK_MAIN();
