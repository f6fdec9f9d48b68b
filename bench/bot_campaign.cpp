// The autoplay bot playing the campaign headless from a fresh install, as the binary runs it:
// prompts, menus, the training and the missions until the last mission is open (or 40 minutes
// of game time). Reports game seconds played per wall second, the game time the campaign took,
// the levels it opened and the process' peak memory.
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/HeadlessLoop.h"
#include "app/Systems.h"
#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

namespace {
using namespace engine;

constexpr double kMostGameSeconds = 2400;
constexpr int kLastMission = 16;

void BM_BotCampaign(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("mr-bot-bench-" + std::to_string(getpid()));
  app::CommandLine cl;
  cl.headless = true, cl.autoplay = true;
  content::RegisterContent();
  int unlocked = 0;
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    Prefs::Open(data.string());
    app::InstallSystems(cl);
    state.ResumeTiming();
    Runtime& rt = Runtime::Instance();
    rt.Boot("Start");
    const auto most = static_cast<long>(kMostGameSeconds / app::kHeadlessFrameTime);
    long frame = 0;
    // Saved progress is read once a game second; the campaign ends as the last mission opens.
    for (; frame < most; ++frame) {
      rt.Tick(app::kHeadlessFrameTime);
      if (frame % 60 == 0 && Prefs::GetInt("LevelsUnlocked", 0) >= kLastMission) break;
    }
    played += static_cast<double>(frame) * app::kHeadlessFrameTime;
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
  state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["campaign_game_s"] = played / static_cast<double>(state.iterations());
  state.counters["levels_unlocked"] = unlocked;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BotCampaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
