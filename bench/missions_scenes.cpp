// The mission scenes: building every level's group (part of each "GamePlay" rebuild), a frame
// of a level's opening in play with every system the binary installs, and the choice of a
// robot-battle wave.
#include <benchmark/benchmark.h>

#include "bench/GameSession.h"
#include "content/missions/Missions.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/state/GameConstants.h"

namespace {
using namespace engine;

content::MissionHandlers handlers;
GameObject* levels = nullptr;

void RegisterMissionScene() {
  SceneManager::Register("Missions", [](Scene&) {
    levels = GameObject::Create("LevelHandler");
    handlers = content::BuildMissions(&levels->transform());
  });
}

void BM_BuildAllMissionScenes(benchmark::State& state) {
  Prefs::Open("");
  RegisterMissionScene();
  Runtime& rt = Runtime::Instance();
  rt.Reset();
  rt.Boot("Missions");
  rt.Tick(1.0 / 60);
  for (auto _ : state) {
    SceneManager::LoadScene("Missions");
    rt.Tick(1.0 / 60);
  }
  state.counters["objects"] = static_cast<double>(SceneManager::ActiveScene()->ObjectCount());
  rt.Reset();
}
BENCHMARK(BM_BuildAllMissionScenes)->Unit(benchmark::kMillisecond);

// A frame of the real "GamePlay" scene while a level's opening plays (fire, smoke and blasts
// under way, the objective not yet shown): state.range(0) is the level. Five seconds of it.
void BM_OpeningSceneFrame(benchmark::State& state) {
  bench::GameSession session;
  bench::EnterPlay(static_cast<int>(state.range(0)));
  bench::Play(60);
  for (auto _ : state) Runtime::Instance().Tick(bench::kFrame);
}
BENCHMARK(BM_OpeningSceneFrame)
    ->Arg(2)
    ->Arg(6)
    ->Arg(9)
    ->Arg(16)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

void BM_ChooseRobotWave(benchmark::State& state) {
  game::RobotBattleHandler h;
  for (int i = 0; i < 8; ++i) h.spawnPositions.push_back(nullptr);
  h.minimumEnemiesToSpawn = 4;
  h.maximumEnemiesToSpawn = 7;
  h.lastSpawnPosition.assign(6, 0);
  h.newPositions.assign(6, 0);
  for (auto _ : state) {
    h.SelectSpawnPositions();
    benchmark::DoNotOptimize(h.newPositions.data());
  }
}
BENCHMARK(BM_ChooseRobotWave)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
