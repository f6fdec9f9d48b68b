// The autoplay bot playing the campaign headless from a fresh install, as the binary runs it:
// prompts, menus, the training and every mission until the last one (level 16) is complete, or
// 40 minutes of game time. Reports game seconds played per wall second, the game time the
// campaign took, the missions completed and the process' peak memory. The seed is the one the
// bot's tests use, so the campaign is the same from run to run; bench/campaign_process.sh times
// the same campaign as a whole process of the binary.
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
using namespace engine;

constexpr double kMostGameSeconds = 2400;
constexpr int kLastMission = 16;

// Follows the bot's log: the mission it chose last, and how many it completed.
struct CampaignWatch {
  int choosing = -1;
  int completed = 0;
  bool lastDone = false;
  int sink = Log::AddSink([this](LogLevel, std::string_view line) {
    constexpr std::string_view kChoosing = "AutoPilot: choosing level ";
    if (line.starts_with(kChoosing))
      choosing = std::stoi(std::string(line.substr(kChoosing.size())));
    if (line.starts_with("AutoPilot: level complete") ||
        line.starts_with("AutoPilot: training complete")) {
      ++completed;
      lastDone = lastDone || choosing == kLastMission;
    }
  });
  ~CampaignWatch() { Log::RemoveSink(sink); }
};

void BM_BotCampaign(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("mr-bot-bench-" + std::to_string(getpid()));
  int completed = 0;
  double played = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    Random::InitState(1);
    CampaignWatch watch;
    bench::GameSession session("Start", data.string(), bench::Bot::Plays);
    const auto most = static_cast<long>(kMostGameSeconds / bench::kFrame);
    long frame = 1;
    for (; frame < most && !watch.lastDone; ++frame) Runtime::Instance().Tick(bench::kFrame);
    played += static_cast<double>(frame) * bench::kFrame;
    completed = watch.completed;
  }
  fs::remove_all(data);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["campaign_game_s"] = played / static_cast<double>(state.iterations());
  state.counters["missions_completed"] = completed;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BotCampaign)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
