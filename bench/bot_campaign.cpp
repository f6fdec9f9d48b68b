// The autoplay bot playing the campaign headless from a fresh install, as the binary runs it:
// prompts, menus, the training and the missions for five minutes of game time. Reports game
// seconds played per wall second, the levels it opened and the process' peak memory.
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/HeadlessLoop.h"
#include "app/Systems.h"
#include "content/Content.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

namespace {
using namespace engine;

constexpr double kGameSeconds = 300;

void BM_BotCampaign(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("mr-bot-bench-" + std::to_string(getpid()));
  LaunchOptions::Current().headless = true;
  LaunchOptions::Current().autoplay = true;
  content::RegisterContent();
  int unlocked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    Prefs::Open(data.string());
    app::InstallSystems(true);
    state.ResumeTiming();
    Runtime& rt = Runtime::Instance();
    rt.Boot("Start");
    const auto frames = static_cast<long>(kGameSeconds / app::kHeadlessFrameTime);
    for (long i = 0; i < frames; ++i) rt.Tick(app::kHeadlessFrameTime);
    state.PauseTiming();
    unlocked = Prefs::GetInt("LevelsUnlocked", 0);
    rt.Shutdown();
    app::RemoveSystems();
    Prefs::Close();
    state.ResumeTiming();
  }
  fs::remove_all(data);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["game_s_per_wall_s"] = benchmark::Counter(
      kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["levels_unlocked"] = unlocked;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BotCampaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
