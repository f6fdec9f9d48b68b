#pragma once
// Play of one level in the real "GamePlay" scene, entered as robot selection's Select enters it:
// fresh run state, in-memory saved progress, the content's scenes with their robot and missions;
// tests also raise the missions' events themselves.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/analytics/AnalyticsService.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelHandler.h"
#include "game/menus/SoundManager.h"
#include "game/missions/HiestHandler.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"
#include "game/state/GameConstants.h"
#include "game/ui/GpUiManager.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class PlaySession {
 public:
  // Saved progress and run state are set up by `prepare` before play is entered.
  explicit PlaySession(int level, std::function<void()> prepare = {}) {
    game::GameConstants::ResetToInitial();
    engine::Prefs::Open("");
    engine::Prefs::DeleteAll();
    // Not the first start ever: no consent panel, no first-start award over play.
    engine::Prefs::SetInt("ConsentValue", 2);
    engine::Prefs::SetInt("playingForTheFirstTime", 1);
    engine::AnalyticsService::ClearSent();
    content::RegisterContent();
    game::GameConstants::currentLevel = level;
    game::GameConstants::PlayLevel = true;
    if (prepare) prepare();
    world_ = std::make_unique<TestWorld>();
    engine::SceneManager::LoadScene("GamePlay");
    world_->Frames(2);
  }
  ~PlaySession() {
    world_.reset();
    engine::Time::SetTimeScale(1);
    game::GameConstants::ResetToInitial();
  }

  TestWorld& world() { return *world_; }
  void Seconds(double s) { world_->Seconds(s); }
  void Frames(int n) { world_->Frames(n); }

  engine::GameObject* Object(const std::string& path) const {
    return engine::SceneManager::ActiveScene()->FindIncludingInactive(path);
  }
  bool Active(const std::string& path) const {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  template <typename T>
  T* Get(const std::string& path) const {
    engine::GameObject* o = Object(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  game::GamePlayManager* hub() const { return Get<game::GamePlayManager>("GamePlayManager"); }
  game::GpUiManager* ui() const { return Get<game::GpUiManager>("Canvas/GamePlayUI"); }
  game::LevelHandler* levelHandler() const { return Get<game::LevelHandler>("LevelHandler"); }
  game::HeroCtrl* robot() const { return Get<game::HeroCtrl>("RobotHero"); }
  game::HeroControllerExtension* health() const {
    return Get<game::HeroControllerExtension>("RobotHero");
  }

  // Clicks a button of the HUD; false when it is not clickable.
  bool Click(const std::string& pathInHud) {
    auto* b = Get<engine::Button>("Canvas/GamePlayUI/" + pathInHud);
    return b && b->Click();
  }
  // The opening scene ends (as a heist handler reports it) and the player presses OK.
  void StartPlaying() {
    game::HiestHandler::ShowLevelObjective.Raise();
    EXPECT_TRUE(Click("ObjectiveDialogue/Box/OK"));
    Frames(1);
  }

 private:
  std::unique_ptr<TestWorld> world_;
};

}  // namespace testing_support
