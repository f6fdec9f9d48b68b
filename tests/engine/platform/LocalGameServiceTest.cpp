#include "engine/platform/LocalGameService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {
using namespace engine;

struct Unlocks {
  std::vector<std::string> ids;
  void Heard(const std::string& id) { ids.push_back(id); }
};

class GameServiceStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    GameService::Install(nullptr);
    Prefs::Open("");
    Prefs::DeleteAll();
    GameService::Instance().onAwardUnlocked.Add({&unlocks, &Unlocks::Heard});
  }
  // The handler points into this fixture, while the service lives on after it, so a handler left
  // behind would be called on a destroyed object.
  void TearDown() override {
    GameService::Instance().onAwardUnlocked.Remove({&unlocks, &Unlocks::Heard});
  }
  GameService& service = GameService::Instance();
  Unlocks unlocks;
};

TEST_F(GameServiceStandIn, ABoardKeepsOnlyTheBetterScoreInItsOwnOrder) {
  struct Case {
    const char* name;
    RecordBoard board;
    std::vector<int> submitted;
    int best;
  } cases[] = {
      {"a time: lower is better", {"level3.time", true}, {52000, 61000, 47500, 47500}, 47500},
      {"a count: higher is better", {"kills", false}, {5, 3, 9, 0}, 9},
      {"a first score of 0 is kept", {"level17.waves", false}, {0}, 0},
  };
  // The store is not emptied between cases, so each board needs an id of its own. In the first,
  // 52000 is kept, 61000 is worse, 47500 replaces it and the repeat changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(service.BestScore(c.board.id), std::nullopt) << "nothing before a first score";
    for (int score : c.submitted) service.SubmitScore(c.board, score);
    EXPECT_EQ(service.BestScore(c.board.id), c.best);
    // The default of -1 tells a missing record from a stored score of 0.
    EXPECT_EQ(Prefs::GetInt("record." + c.board.id, -1), c.best) << "kept in the saved progress";
  }
}

TEST_F(GameServiceStandIn, AwardStepsOnlyRiseToTheGoalAndUnlockItOnce) {
  const AwardGoal goal{"rescues10", 10};
  service.SetAwardSteps(goal, 3);
  service.SetAwardSteps(goal, 2);
  EXPECT_EQ(service.AwardSteps("rescues10"), 3) << "steps never go down";
  EXPECT_FALSE(service.IsAwardUnlocked("rescues10"));
  EXPECT_TRUE(unlocks.ids.empty());

  // 12 is cut to the goal of 10 and unlocks the award; the two calls after it find it unlocked and
  // must not raise the event again.
  service.SetAwardSteps(goal, 12);
  service.SetAwardSteps(goal, 10);
  service.SetAwardSteps(goal, 15);
  EXPECT_EQ(service.AwardSteps("rescues10"), 10) << "clamped to the goal";
  EXPECT_TRUE(service.IsAwardUnlocked("rescues10"));
  EXPECT_EQ(unlocks.ids, std::vector<std::string>{"rescues10"}) << "one unlock, heard once";
  EXPECT_EQ(Prefs::GetInt("award.rescues10", 0), 10);
  EXPECT_EQ(Prefs::GetInt("award.rescues10.unlocked", 0), 1);

  // A one-step award unlocks at its first step; an unknown award reads as untouched.
  service.SetAwardSteps({"firstKill", 1}, 1);
  EXPECT_TRUE(service.IsAwardUnlocked("firstKill"));
  EXPECT_EQ(service.AwardSteps("never"), 0);
  EXPECT_FALSE(service.IsAwardUnlocked("never"));
}

TEST_F(GameServiceStandIn, StoredValuesThatMakeNoSenseCountAsNothingDone) {
  // A negative step count and a flag of the wrong type read as 0 and locked, so the award can
  // still be earned and announced afterwards.
  Prefs::SetInt("award.kills100", -40);
  Prefs::SetString("award.kills100.unlocked", "yes");
  EXPECT_EQ(service.AwardSteps("kills100"), 0);
  EXPECT_FALSE(service.IsAwardUnlocked("kills100"));
  service.SetAwardSteps({"kills100", 100}, 100);
  EXPECT_TRUE(service.IsAwardUnlocked("kills100"));
  EXPECT_EQ(unlocks.ids, std::vector<std::string>{"kills100"});
}

TEST_F(GameServiceStandIn, AnInstalledServiceTakesOverAndNullBringsBackTheStandIn) {
  // Overrides only the submit call and does not pass it on, so the score never reaches the store.
  struct Recording : LocalGameService {
    std::vector<std::string> boards;
    void SubmitScore(const RecordBoard& board, int) override { boards.push_back(board.id); }
  } phone;
  GameService::Install(&phone);
  GameService::Instance().SubmitScore({"kills", false}, 3);
  // The installed service is a local object, so it is taken out before it goes out of scope and
  // before TearDown looks up the current service.
  GameService::Install(nullptr);
  EXPECT_EQ(phone.boards, std::vector<std::string>{"kills"});
  EXPECT_EQ(&GameService::Instance(), &LocalGameService::StandIn());
  EXPECT_EQ(GameService::Instance().BestScore("kills"), std::nullopt);
}

}  // namespace
