#pragma once
// "GamePlay" as the app runs it, for the front-end screens' tests: fresh run state and saved
// progress, the shipped service settings with no web page ever opened, the real content and frame
// loop. The first-start daily award is taken as already offered unless a test asks for a first
// start.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/ContentFinder.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/analytics/AnalyticsService.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/menus/LocalDateTime.h"
#include "game/menus/SoundManager.h"
#include "game/services/AdsUtility.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class FrontEndWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GameConstants::ResetToInitial();
    game::LocalDateTime::SetClockForTests(std::nullopt);
    engine::Prefs::Open("");
    engine::Prefs::DeleteAll();
    engine::AnalyticsService::ClearSent();
    engine::UrlOpener::SetLaunchEnabled(false);
    engine::ServiceSettings::Load(engine::ContentLocation::DataFile("services.json").string(), "");
    content::RegisterContent();
    engine::Runtime::Instance().AddSystem(&input_);
  }
  void TearDown() override {
    world_.reset();
    engine::Runtime::Instance().RemoveSystem(&input_);
    game::GameConstants::ResetToInitial();
  }

  // Starts the process over on "GamePlay" (or the first start ever).
  void Start(bool firstStartEver = false) {
    if (!firstStartEver) engine::Prefs::SetInt("playingForTheFirstTime", 1);
    engine::Prefs::SetInt("ConsentValue", 2);  // answered on an earlier start: no consent panel
    world_.reset();
    world_ = std::make_unique<TestWorld>();
    engine::SceneManager::LoadScene("GamePlay");
    world_->Frames(3);
  }
  void Frames(int n) { world_->Frames(n); }
  void Seconds(double s) { world_->Seconds(s); }

  static engine::GameObject* Object(const std::string& path) {
    return engine::SceneManager::ActiveScene()->FindIncludingInactive(path);
  }
  static bool On(const std::string& path) {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  template <typename T>
  static T& Get(const std::string& path) {
    T* c = Object(path)->GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // A player's click on an active, interactable button, then two frames; false when it cannot be
  // clicked.
  bool Click(const std::string& path) {
    engine::GameObject* o = Object(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b || !b->Click()) return false;
    Frames(2);
    return true;
  }
  static bool ClickSounded() { return game::SoundManager::instance->buttonClickSound->isPlaying(); }

  std::unique_ptr<TestWorld> world_;
  engine::InputSystem input_;  // keys reach the game as in a run
};

}  // namespace testing_support
