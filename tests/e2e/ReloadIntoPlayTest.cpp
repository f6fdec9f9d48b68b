// Play of a level entered by a "GamePlay" reload after other play is the level a fresh start
// opens: with every system the binary installs and the same seed from the load on, the dumps
// of the two agree in everything but the clocks and what a process gathers over its runs (saved
// progress, the analytics and rumble logs, the wall-clock times of the daily reward and the
// reminder). What reloads keep (colliders, meshes, the navmesh) and the missions made for the
// one level played must leave nothing of the earlier level behind.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/DumpWriter.h"
#include "app/StartupContent.h"
#include "app/Systems.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"

namespace {
using namespace engine;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60;
constexpr int kSeed = 7;

class ReloadIntoPlay : public testing::Test {
 protected:
  ReloadIntoPlay() {
    EXPECT_TRUE(app::PrepareShippedContent(std::cerr));
    game::GameConstants::ResetToInitial();
    Prefs::Open("");
    Prefs::DeleteAll();
    Prefs::SetInt("ConsentValue", 2);  // no consent panel over play
    Prefs::SetInt("playingForTheFirstTime", 1);
    content::RegisterContent();
    InstallSystems();
  }
  ~ReloadIntoPlay() override {
    RemoveSystems();
    Prefs::Close();
    Time::SetTimeScale(1);
    game::GameConstants::ResetToInitial();
  }

  static void InstallSystems() {
    Runtime::Instance().Reset();
    app::CommandLine cl;
    cl.headless = true;
    app::InstallSystems(cl);
  }
  static void RemoveSystems() {
    Runtime::Instance().Shutdown();
    app::RemoveSystems();
    Runtime::Instance().Reset();
  }
  static void AskForPlay(int level) {
    game::GameConstants::currentLevel = level;
    game::GameConstants::PlayLevel = true;
  }
  static void Play(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Instance().Tick(kFrame);
  }
  // The dump after `frames` frames of the scene just built, randomness seeded at its build.
  static json PlayFromTheBuild(int frames) {
    Random::InitState(kSeed);
    Play(frames);
    json d = app::BuildDump();
    for (const char* key : {"time", "gameTime", "frame", "prefs", "events", "records", "rumble"})
      d.erase(key);
    d["run"].erase("difference");
    if (d.contains("services"))  // a reminder is due a wall-clock delay after it was scheduled
      for (json& reminder : d["services"]["notifications"]) reminder.erase("due");
    return d;
  }
};

TEST_F(ReloadIntoPlay, AReloadedLevelDumpsAsTheSameLevelStartedFresh) {
  struct Case {
    int level;
    int before;  // the level played first, left in mid-play by the reload
  } cases[] = {{8, 17}, {14, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    constexpr int kIntoPlay = 60 * 13;  // past the robot's placing and the opening scene's start
    // A whole number of fixed steps before each load, so both see the same step pattern.
    constexpr int kBefore = 60 * 9;
    AskForPlay(c.level);
    ASSERT_TRUE(Runtime::Instance().Boot("GamePlay"));
    const json fresh = PlayFromTheBuild(kIntoPlay);
    RemoveSystems();
    InstallSystems();

    AskForPlay(c.before);
    ASSERT_TRUE(Runtime::Instance().Boot("GamePlay"));
    Play(kBefore - 1);
    AskForPlay(c.level);
    SceneManager::LoadScene("GamePlay");
    Play(1);  // the reload happens at this frame's end
    const json reloaded = PlayFromTheBuild(kIntoPlay);
    EXPECT_EQ(reloaded, fresh) << json::diff(fresh, reloaded).dump(1);
    RemoveSystems();
    InstallSystems();
  }
}

}  // namespace
