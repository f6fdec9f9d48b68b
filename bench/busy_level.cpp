// A busy level as the player meets it: the docks' street fight (level 8) in the real "GamePlay"
// scene with every system the binary installs, its traffic running and the bot fighting through
// the player's inputs (mini-gun and homing rockets), with the level's own gang made up to 30 or
// 120 soldiers hunting the robot.
//   BM_BusyLevelFrame/30, /120   one headless frame of all of it. Counters: median, p90, p99
//                                and worst frame of the timed frames (a periodic spike shows in
//                                the p99 and the worst), the soldiers and rockets alive at the
//                                end, and the robot's health left.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/combat/AI.h"
#include "game/robot/HeroControllerExtension.h"

namespace {
using namespace engine;

// Fills the fight up to `total` soldiers, placed in rings round the gang's own members.
void MakeUpTheGang(int total) {
  const std::vector<GameObject*> gang = GameObject::FindGameObjectsWithTag("Enemy");
  if (gang.empty()) return;
  for (int i = static_cast<int>(gang.size()); i < total; ++i) {
    const Vector3 at = gang[static_cast<size_t>(i) % gang.size()]->transform().position();
    const float a = 2.39996f * static_cast<float>(i);  // golden angle: the ring never repeats
    const float r = 2.0f + 0.05f * static_cast<float>(i);
    const Vector3 spot = at + Vector3(r * std::cos(a), 0, r * std::sin(a));
    GameObject* s = Instantiate("Soldier", spot, Quat::identity);
    s->GetComponent<game::AI>()->huntPlayer = true;
  }
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void BM_BusyLevelFrame(benchmark::State& state) {
  Random::InitState(1);
  bench::GameSession session("GamePlay", "", bench::Bot::Plays);
  bench::EnterPlay(8);
  // The opening plays, the bot reads the objective and the gang comes out on the quay.
  for (int s = 0; s < 40 && GameObject::FindGameObjectsWithTag("Enemy").empty(); ++s)
    bench::Play(60);
  MakeUpTheGang(static_cast<int>(state.range(0)));
  bench::Play(60 * 2);  // the hunt under way
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Runtime::Instance().Tick(bench::kFrame);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    frames.push_back(s * 1e6);
  }
  state.counters["median_us"] = Percentile(frames, 0.5);
  state.counters["p90_us"] = Percentile(frames, 0.9);
  state.counters["p99_us"] = Percentile(frames, 0.99);
  state.counters["worst_us"] = Percentile(frames, 1.0);
  state.counters["soldiers"] =
      static_cast<double>(GameObject::FindGameObjectsWithTag("Enemy").size());
  state.counters["rockets"] =
      static_cast<double>(GameObject::FindGameObjectsWithTag("Rocket").size());
  GameObject* robot = GameObject::FindWithTag("Player");
  auto* health = robot ? robot->GetComponent<game::HeroControllerExtension>() : nullptr;
  state.counters["robot_health"] = health ? health->NormalizedHealthValue() : -1;
}
BENCHMARK(BM_BusyLevelFrame)
    ->Arg(30)
    ->Arg(120)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
