/*
 * Checks what a level handler announces, and when, in a small world built for the test. The
 * fixture subscribes a listener to each of six static events, and every listener adds a line
 * stamped with the game second to one shared list. A test calls Play to build the levels, steps
 * time past the steps at 2, 9 and 11 s, and compares the list with the expected timetable.
 */
#include "game/gameplay/LevelHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/analytics/AnalyticsService.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::GameConstants;
using game::LevelHandler;
using game::LevelModel;
using testing_support::TestWorld;

// Shared by all the listeners, so the order of its lines is the order of the raises. SetUp clears
// it, and a test that plays several levels must clear it between them.
std::vector<std::string> heard;
void Heard(const std::string& what) {
  // The time is cut to whole seconds. The added 0.01 keeps a step that lands a hair early, say at
  // 1.995 s, from being written as second 1.
  heard.push_back(what + "@" + std::to_string(static_cast<int>(Time::time() + 0.01f)));
}
void Type(int t) {
  Heard("type" + std::to_string(t));
}
void Pick(Transform* t) {
  Heard("pick " + (t ? t->gameObject().name() : std::string("none")));
}
void Enemies(int n) {
  Heard("enemies" + std::to_string(n));
}
void Weapons() {
  Heard("weapons");
}
void Start(Transform* t) {
  Heard("start " + t->gameObject().name());
}
void Objective(std::string text) {
  Heard("objective " + text);
}

struct Record {
  bool shooting = false, rescue = false, dual = false;
  int criminals = 0;
};

// A level handler whose child `level` carries `record`, enabled as play starts.
class LevelHandlerTest : public ::testing::Test {
 protected:
  // The events are static and outlive the fixture, so each += here needs its -= in TearDown. One
  // left out would write its line twice in the next test.
  void SetUp() override {
    heard.clear();
    AnalyticsService::ClearSent();
    LevelHandler::SetLevelType += Type;
    LevelHandler::SetPickUpPosition += Pick;
    LevelHandler::SetEnemiesToKill += Enemies;
    LevelHandler::ShowWeaponary += Weapons;
    LevelHandler::SetStartPosition += Start;
    LevelHandler::SetLevelObjectiveText += Objective;
  }
  void TearDown() override {
    LevelHandler::SetLevelType -= Type;
    LevelHandler::SetPickUpPosition -= Pick;
    LevelHandler::SetEnemiesToKill -= Enemies;
    LevelHandler::ShowWeaponary -= Weapons;
    LevelHandler::SetStartPosition -= Start;
    LevelHandler::SetLevelObjectiveText -= Objective;
    GameConstants::ResetToInitial();
  }

  void Play(int level, Record r) {
    // Set before the world is built, so the handler finds the level to play when it is enabled.
    GameConstants::currentLevel = level;
    world_ = std::make_unique<TestWorld>([level, r](Scene&) {
      GameObject* root = GameObject::Create("LevelHandler");
      root->AddComponent<LevelHandler>();
      // Levels 0 up to the played one get the same record but numbered names, so a line such as
      // "pick Pick7" shows which child was read. They start inactive, so that switching one on can
      // be observed.
      for (int i = 0; i <= level; ++i) {
        GameObject* child = GameObject::Create("Level" + std::to_string(i), &root->transform());
        auto* m = child->AddComponent<LevelModel>();
        m->isShootingLevel = r.shooting;
        m->isRescueLevel = r.rescue;
        m->isDualLevel = r.dual;
        m->criminalCount = r.criminals;
        m->objectiveText = "goal " + std::to_string(i);
        m->startPosition =
            &GameObject::Create("Start" + std::to_string(i), &child->transform())->transform();
        m->pickingPosition =
            &GameObject::Create("Pick" + std::to_string(i), &child->transform())->transform();
        child->SetActive(false);
      }
    });
  }
  // Find passes over inactive objects, so a result means the level's group has been switched on,
  // not just that it exists.
  bool LevelObjectsOn(int level) {
    GameObject* o = GameObject::Find("LevelHandler/Level" + std::to_string(level));
    return o != nullptr;
  }

  std::unique_ptr<TestWorld> world_;
};

TEST_F(LevelHandlerTest, FightThenRescueFollowsTheTimetable) {
  Play(7, {.dual = true, .criminals = 5});
  world_->Seconds(1.9);
  EXPECT_TRUE(heard.empty());
  world_->Seconds(0.2);
  EXPECT_EQ(heard, (std::vector<std::string>{"type3@2", "pick Pick7@2", "enemies5@2"}));
  world_->Seconds(6.8);
  EXPECT_FALSE(LevelObjectsOn(7));
  world_->Seconds(0.2);
  EXPECT_TRUE(LevelObjectsOn(7));
  EXPECT_EQ(heard.back(), "weapons@9");
  world_->Seconds(2);
  EXPECT_EQ(heard.back(), "start Start7@11");
  // Five lines in all: three at 2 s, one at 9 s, one at 11 s. The objective text is not part of
  // the timetable and is raised only when SetObjectiveText is called.
  EXPECT_EQ(heard.size(), 5u);
  GameObject::Find("LevelHandler")->GetComponent<LevelHandler>()->SetObjectiveText();
  EXPECT_EQ(heard.back(), "objective goal 7@11");
}

TEST_F(LevelHandlerTest, EachLevelKindAnnouncesOnlyWhatItNeeds) {
  struct Case {
    int level;
    Record record;
    std::vector<std::string> at2s;  // what is heard in the first 2.1 s
    bool armed;
    std::string analytics;
  } cases[] = {
      {3, {.shooting = true, .criminals = 4}, {"type1@2", "enemies4@2"}, true, "level_started_3"},
      {0, {}, {}, false, "level_started_0"},
      // A rescue record with a criminal count still announces no enemy target.
      {5, {.rescue = true, .criminals = 3}, {"type2@2", "pick Pick5@2"}, false, "level_started_5"},
      // Robot battles announce their waves themselves.
      {17, {.shooting = true}, {"type1@2"}, true, "RobotWar_LevelStarted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    heard.clear();
    AnalyticsService::ClearSent();
    LogCapture log;
    Play(c.level, c.record);
    world_->Seconds(2.1);
    EXPECT_EQ(heard, c.at2s);
    world_->Seconds(9);
    // Counted instead of looked up, so that an announcement made twice fails as well.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "weapons@9"), c.armed ? 1 : 0);
    EXPECT_EQ(heard.back(), "start Start" + std::to_string(c.level) + "@11");
    ASSERT_EQ(AnalyticsService::Sent().size(), 1u);
    EXPECT_EQ(AnalyticsService::Sent()[0].name, c.analytics);
    EXPECT_EQ(log.Contains("PlayingWarRobots"), c.level == 17);
  }
}

}  // namespace
