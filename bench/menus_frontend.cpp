// The front end's cost: "GamePlay" rebuilt onto the main menu (what every Back to the main menu
// does, with the screens, panels and dialogs of the menus built each time), a frame of the level
// selection screen (its 21 cards laid out and drawn), and the daily reward's saved-text parsing.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LocalDateTime.h"
#include "game/menus/TimeSpanText.h"
#include "game/state/GameConstants.h"

namespace {
using namespace engine;

void Boot() {
  Prefs::Open("");
  Prefs::SetInt("playingForTheFirstTime", 1);
  game::GameConstants::ResetToInitial();
  content::RegisterContent();
  Runtime::Instance().Reset();
  Runtime::Instance().Boot("GamePlay");
  Runtime::Instance().Tick(1.0 / 60);
}

void BM_GamePlayReloadOntoTheMainMenu(benchmark::State& state) {
  Boot();
  for (auto _ : state) {
    SceneManager::LoadScene("GamePlay");
    Runtime::Instance().Tick(1.0 / 60);  // the swap at the frame's end, then the menu's start
    Runtime::Instance().Tick(1.0 / 60);
  }
  state.counters["objects"] = static_cast<double>(SceneManager::ActiveScene()->ObjectCount());
}
BENCHMARK(BM_GamePlayReloadOntoTheMainMenu)->Unit(benchmark::kMillisecond);

void BM_LevelSelectionFrameAndDrawList(benchmark::State& state) {
  Boot();
  SceneManager::ActiveScene()
      ->FindIncludingInactive("Canvas/MainMenu/Play")
      ->GetComponent<Button>()
      ->Click();
  Runtime::Instance().Tick(1.0 / 60);
  UiDrawList list;
  for (auto _ : state) {
    Runtime::Instance().Tick(1.0 / 60);
    UiSystem::BuildDrawList(list, 1920, 1080);
    benchmark::DoNotOptimize(list.commands.size());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_LevelSelectionFrameAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_DailyRewardTextsReadBack(benchmark::State& state) {
  const std::string stamp = game::LocalDateTime::Now().StampText();
  const std::string span = "3.04:05:06.7000000";
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::LocalDateTime::ParseStamp(stamp));
    benchmark::DoNotOptimize(game::TimeSpanText::Parse(span));
  }
}
BENCHMARK(BM_DailyRewardTextsReadBack);

}  // namespace

BENCHMARK_MAIN();
