/*
 * Checks how the robot battle picks the size and the spawn points of its waves, and the order of
 * its opening. Arena sets up a handler with numbered spawn points and an enemy template that logs
 * each robot. Most tests call the handler directly, without letting time pass, and compare a wave
 * with the one before it; the last one runs the timed opening and reads the log. Fixed random
 * seeds make several of the tests repeatable.
 */
#include "game/missions/RobotBattleHandler.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using game::RobotBattleHandler;
using testing_support::TestWorld;

// An arena of `points` spawn points at x = 10 * index, and a template that counts its robots.
struct Arena {
  RobotBattleHandler* h = nullptr;
  int spawned = 0;
  std::vector<std::string> order;  // "spawn", "count n", "objective" as they happened
  // `max` is exclusive, so a wave has at most max - 1 robots and both position lists are given
  // that length.
  void Build(int points, int min, int max) {
    Sounds();
    h = Obj("RobotBattleHandler")->AddComponent<RobotBattleHandler>();
    for (int i = 0; i < points; ++i) {
      GameObject* p = Obj("Spawn" + std::to_string(i), true, &h->transform());
      p->transform().SetPosition({10.f * i, 0, 0});
      h->spawnPositions.push_back(p);
    }
    // Captures `this`, so the Arena has to outlive the handler; the tests declare it before the
    // TestWorld for that reason.
    h->enemyPrefab = [this](Transform* parent) {
      ++spawned;
      order.push_back("spawn");
      return GameObject::Create("EnemyRobot", parent);
    };
    h->minimumEnemiesToSpawn = min;
    h->maximumEnemiesToSpawn = max;
    h->lastSpawnPosition.assign(static_cast<size_t>(max - 1), 0);
    h->newPositions.assign(static_cast<size_t>(max - 1), 0);
    h->cutScene = Obj("CutScene");
    h->liveEnvironment = Obj("LiveEnvironment");
    h->traffic = Obj("Traffic");
    h->group2Objects = {Obj("Group2a", false), Obj("Group2b", false)};
    h->group2ActiveTime = 1;
    h->cutSceneLength = 2;
  }
  // Only the first numberOfEnemiesToSpawn entries belong to the current wave. After a smaller wave
  // the rest of the list is not part of it and must not be compared.
  std::vector<int> Wave() const {
    return {h->newPositions.begin(), h->newPositions.begin() + h->numberOfEnemiesToSpawn};
  }
};

// With sizes of 2 to 4 and eight points, the previous wave leaves at least four points free, so
// avoiding them is always possible. Over 300 waves every size has to turn up.
TEST(RobotBattleHandler, WavesRangeFromMinimumToBelowMaximumAndAvoidThePreviousWavesPoints) {
  Random::InitState(7);
  Arena a;
  TestWorld w([&](Scene&) { a.Build(8, 2, 5); });
  Listener<int> count(RobotBattleHandler::SetEnemiesToKill);
  std::set<int> sizes;
  std::vector<int> previous;
  int robots = 0;
  for (int wave = 0; wave < 300; ++wave) {
    a.h->ManageEnemies();
    const std::vector<int> now = a.Wave();
    sizes.insert(static_cast<int>(now.size()));
    EXPECT_EQ(std::get<0>(count.last), static_cast<int>(now.size()));
    for (int p : now)
      for (int q : previous) ASSERT_NE(p, q) << "wave " << wave << " reused point " << p;
    robots += static_cast<int>(now.size());
    previous = now;
  }
  EXPECT_EQ(sizes, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(a.spawned, robots);
  EXPECT_EQ(count.count, 300);
}

TEST(RobotBattleHandler, RobotsStartOnTheirChosenPointsAndMayShareOneWithinAWave) {
  Random::InitState(11);
  Arena a;
  // Three points and exactly two robots per wave. When a wave takes two different points, say 0
  // and 2, only point 1 is left and the next wave has to put both robots on it, so sharing is
  // bound to happen.
  TestWorld w([&](Scene&) { a.Build(3, 2, 3); });
  bool shared = false;
  for (int wave = 0; wave < 50; ++wave) {
    a.h->ManageEnemies();
    const std::vector<int> now = a.Wave();
    shared |= now[0] == now[1];
  }
  EXPECT_TRUE(shared);
  std::vector<float> xs;  // robots in creation order
  for (GameObject* o : w.scene().Roots())
    if (o->name() == "EnemyRobot") xs.push_back(o->transform().position().x);
  // 50 waves of two robots. The last wave's pair is therefore at 98 and 99, and a point's index
  // times 10 gives the x to expect.
  ASSERT_EQ(xs.size(), 100u);
  const std::vector<int> last = a.Wave();
  EXPECT_FLOAT_EQ(xs[98], 10.f * last[0]);
  EXPECT_FLOAT_EQ(xs[99], 10.f * last[1]);
}

TEST(RobotBattleHandler, TheFirstWaveAvoidsTheFirstEntrySetInTheEditor) {
  Random::InitState(3);
  Arena a;
  TestWorld w([&](Scene&) { a.Build(4, 3, 4); });
  for (int trial = 0; trial < 200; ++trial) {
    // Only the first lastEnemiesCount entries count as taken: with a count of 1 and {2, 0, 1},
    // point 2 is barred while 0 and 1 stay open. Both are set again in each trial so that every
    // selection starts from the same state.
    a.h->lastEnemiesCount = 1;
    a.h->lastSpawnPosition = {2, 0, 1};
    a.h->SelectSpawnPositions();
    for (int p : a.Wave()) ASSERT_NE(p, 2);
  }
}

// Both points were used by the previous wave, so no pick can avoid them. The handler has to give
// up the rule rather than search for a free point for ever.
TEST(RobotBattleHandler, AWaveWithEveryPointTakenBeforeStillSpawnsInsteadOfHanging) {
  Arena a;
  TestWorld w([&](Scene&) { a.Build(2, 2, 3); });
  a.h->lastEnemiesCount = 2;
  a.h->lastSpawnPosition = {0, 1};
  a.h->ManageEnemies();
  EXPECT_EQ(a.spawned, 2);
}

// The second group appears at 1 s and the cut scene lasts 2 s more, so the wave is due at 3 s; the
// log is still empty just before that.
TEST(RobotBattleHandler,
     OpeningShowsTheSecondGroupThenSpawnsAndAnnouncesTheFirstWaveBeforeTheObjective) {
  Arena a;
  TestWorld w([&](Scene&) { a.Build(8, 2, 4); });
  // A Listener keeps its own count only. This one writes to the same log as the enemy template, so
  // the order between events and spawns can be seen.
  struct Recorder {
    Arena* arena;
    void Count(int n) { arena->order.push_back("count " + std::to_string(n)); }
    void Objective() { arena->order.push_back("objective"); }
  } rec{&a};
  RobotBattleHandler::SetEnemiesToKill.Add({&rec, &Recorder::Count});
  RobotBattleHandler::ShowLevelObjective.Add({&rec, &Recorder::Objective});
  w.Frames(1);
  EXPECT_TRUE(Playing(&game::SoundManager::cutScene3));
  EXPECT_FALSE(a.h->liveEnvironment->activeSelf() || a.h->traffic->activeSelf());
  w.Seconds(0.95);
  EXPECT_FALSE(a.h->group2Objects[0]->activeSelf());
  w.Seconds(0.1);
  EXPECT_TRUE(a.h->group2Objects[0]->activeSelf() && a.h->group2Objects[1]->activeSelf());
  w.Seconds(1.9);
  EXPECT_TRUE(a.order.empty());
  w.Seconds(0.1);
  // The events are static and `rec` is local, so it is taken off them before the test can end.
  RobotBattleHandler::SetEnemiesToKill.Remove({&rec, &Recorder::Count});
  RobotBattleHandler::ShowLevelObjective.Remove({&rec, &Recorder::Objective});
  const int n = a.h->numberOfEnemiesToSpawn;
  // The wave size is random (2 or 3 here), so the expected log is built from the handler's own
  // number: the count first, then one "spawn" per robot, then the objective.
  std::vector<std::string> expected{"count " + std::to_string(n)};
  for (int i = 0; i < n; ++i) expected.push_back("spawn");
  expected.push_back("objective");
  EXPECT_EQ(a.order, expected);
  EXPECT_FALSE(a.h->cutScene->activeSelf());
  EXPECT_TRUE(a.h->liveEnvironment->activeSelf() && a.h->traffic->activeSelf());
  EXPECT_FALSE(Playing(&game::SoundManager::cutScene3));
}

}  // namespace
}  // namespace missions_test
