/*
 * Checks which people are shown or hidden when the robot picks someone up or lets go, level by
 * level. SwitchStage fills the handler's person slots with named objects in a known starting state
 * and reports the names of those that changed, so a test compares one string instead of many
 * flags. The run's level has to be set before the handler is asked to switch, and a new stage is
 * built for each level because a switch leaves its marks on the slots.
 */
#include "game/missions/PersonSwitchingHandler.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using game::PersonSwitchingHandler;
using testing_support::TestWorld;
using Field = GameObject* PersonSwitchingHandler::*;

// Every person slot, lying ones shown and held ones hidden as the scene starts.
struct SwitchStage {
  PersonSwitchingHandler* handler = nullptr;
  // Member pointers let one table serve both to fill the slots and to read them back. The name
  // matters: "Hand" in it marks a slot that starts hidden. Levels 14 to 16 have no lying slot
  // here.
  std::map<std::string, Field> fields{
      {"level1Lying", &PersonSwitchingHandler::level1LyingPerson},
      {"level1Hand", &PersonSwitchingHandler::level1PersonInHand},
      {"level2Lying", &PersonSwitchingHandler::level2LyingPerson},
      {"level2Hand", &PersonSwitchingHandler::level2PersonInHand},
      {"level3Lying", &PersonSwitchingHandler::level3LyingPerson},
      {"level3Hand", &PersonSwitchingHandler::level3PersonInHand},
      {"level4Lying", &PersonSwitchingHandler::level4LyingPerson},
      {"level4Hand", &PersonSwitchingHandler::level4PersonInHand},
      {"level5Lying", &PersonSwitchingHandler::level5LyingPerson},
      {"level5Hand", &PersonSwitchingHandler::level5PersonInHand},
      {"level6Lying", &PersonSwitchingHandler::level6LyingPerson},
      {"level6Hand", &PersonSwitchingHandler::level6PersonInHand},
      {"level8Lying", &PersonSwitchingHandler::level8LyingPerson},
      {"level8Hand", &PersonSwitchingHandler::level8PersonInHand},
      {"level9Lying", &PersonSwitchingHandler::level9LyingPerson},
      {"level9Hand", &PersonSwitchingHandler::level9PersonInHand},
      {"level13Lying", &PersonSwitchingHandler::level13LyingPerson},
      {"level13Hand", &PersonSwitchingHandler::level13PersonInHand},
      {"level14Hand", &PersonSwitchingHandler::level14PersonInHand},
      {"level15Hand", &PersonSwitchingHandler::level15PersonInHand},
      {"level16Hand", &PersonSwitchingHandler::level16PersonInHand},
  };
  void Build() {
    handler = Obj("PersonSwitchingHandler")->AddComponent<PersonSwitchingHandler>();
    for (auto& [name, field] : fields) {
      const bool held = name.find("Hand") != std::string::npos;
      handler->*field = Obj(name, !held);
    }
  }
  // The slots whose state differs from the start.
  std::string Changed() const {
    std::string out;
    for (auto& [name, field] : fields) {
      const bool held = name.find("Hand") != std::string::npos;
      // A lying slot starts active and a held one inactive, so a slot has changed when its active
      // flag equals `held`. For "level2Hand", held is true, and an active object means it was
      // switched on. The map is sorted by name, which is why "Hand" comes before "Lying" in the
      // expected strings.
      if ((handler->*field)->activeSelf() == held) out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
};

TEST(PersonSwitchingHandler, SwitchPersonsFollowsTheSlotTableAndLeavesOtherLevelsAlone) {
  // The slot numbers do not follow the run's level: level 5 uses the level4 slots, 6 the level5
  // ones, 7 the level6 ones and 9 the level1 ones. Only levels 2 and 3 match their own number.
  const std::map<int, std::string> expected{
      {2, "level2Hand level2Lying"}, {3, "level3Hand level3Lying"}, {5, "level4Hand level4Lying"},
      {6, "level5Hand level5Lying"}, {7, "level6Hand level6Lying"}, {9, "level1Hand level1Lying"},
  };
  for (int level = 0; level <= 20; ++level) {
    SCOPED_TRACE(level);
    AtLevel at(level);
    SwitchStage s;
    TestWorld w([&](Scene&) { s.Build(); });
    s.handler->SwitchPersons();
    EXPECT_EQ(s.handler->currentLevel, level);
    auto it = expected.find(level);
    // A level missing from the table must change nothing, so an empty string is expected for it;
    // level 4, for instance, leaves even the level4 slots as they were.
    EXPECT_EQ(s.Changed(), it == expected.end() ? "" : it->second);
  }
}

// Level 15 is not in the slot table and is served by its `otherLevels` entry, which holds the
// level, its lying people in order and the person in hand. Each call takes the next one who is
// still lying.
TEST(PersonSwitchingHandler, OtherLevelsHideTheirNextLyingPersonAtEachGrabAndLeaveTheTableAlone) {
  AtLevel at(15);
  SwitchStage s;
  GameObject *first = nullptr, *second = nullptr, *held = nullptr, *elsewhere = nullptr;
  TestWorld w([&](Scene&) {
    s.Build();
    first = Obj("first"), second = Obj("second"), held = Obj("held", false);
    elsewhere = Obj("elsewhere");
    // The entry for level 1 is there to show that only the current level's entry is used:
    // `elsewhere` has to stay visible.
    s.handler->otherLevels = {{1, {elsewhere}, Obj("held1", false)}, {15, {first, second}, held}};
  });
  s.handler->SwitchPersons();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_TRUE(held->activeSelf());
  EXPECT_TRUE(elsewhere->activeSelf());
  EXPECT_EQ(s.Changed(), "");
  // The held person has to be hidden between the grabs, or the last check would pass without the
  // second call showing him again.
  held->SetActive(false);  // handed over at the drop
  s.handler->SwitchPersons();
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(held->activeSelf());
}

// Both held people are shown first, so the test can tell them apart: even at level 15 it is the
// level14 slot that is cleared, while the level15 one stays visible.
TEST(PersonSwitchingHandler, HidePersonInHandHidesTheLevel14PersonInEveryTrioLevel) {
  for (int level : {14, 15, 16}) {
    SCOPED_TRACE(level);
    AtLevel at(level);
    SwitchStage s;
    TestWorld w([&](Scene&) { s.Build(); });
    s.handler->level14PersonInHand->SetActive(true);
    s.handler->level15PersonInHand->SetActive(true);
    s.handler->HidePersonInHand();
    EXPECT_FALSE(s.handler->level14PersonInHand->activeSelf());
    EXPECT_TRUE(s.handler->level15PersonInHand->activeSelf());
  }
}

}  // namespace
}  // namespace missions_test
