/*
 * Tests the level table from both ends: the shipped JSON file must load without errors and fit the
 * city plan, and damaged copies of it must be refused with an error that names the file and the
 * field. The shipped records are checked for their roles and handlers, for places that are open
 * ground or roofs, and for time limits that cover the route and the fights. The damaged copies
 * start from the shipped JSON, change one thing, go to a temporary file and come back through
 * LevelTable::Load.
 */
#include "content/city/LevelTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace content {
namespace {

using nlohmann::json;

const std::string kShipped = std::string(MR_SOURCE_DIR) + "/content/data/levels.json";

json ShippedJson() {
  std::ifstream in(kShipped);
  return json::parse(in);
}

std::string WriteTemp(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before its path is returned.
  std::ofstream(path) << text;
  return path;
}

TEST(LevelTable, ShippedFileLoadsAllLevelsWithoutErrors) {
  const LevelTable& t = LevelTable::Shipped();
  // Each load error becomes a failure of its own, so the messages are seen even if the size check
  // below ends the test.
  for (const std::string& e : t.errors) ADD_FAILURE() << e;
  ASSERT_EQ(t.levels.size(), 21u);
  for (int i = 0; i < 21; ++i) {
    // A record's level number has to equal its index; the timing test below relies on this order
    // too.
    EXPECT_EQ(t.levels[i].level, i);
    EXPECT_FALSE(t.levels[i].objectiveText.empty()) << i;
    // An objective that asks for kills says how many.
    if (t.levels[i].criminalCount > 0) {
      // The number is looked for in the string that Strings::Get returns for objectiveText, not in
      // the stored field itself.
      EXPECT_NE(engine::Strings::Get(t.levels[i].objectiveText)
                    .find(std::to_string(t.levels[i].criminalCount)),
                std::string::npos)
          << i;
    }
  }
  EXPECT_EQ(&LevelTable::Shipped(), &LevelTable::Shipped());
}

TEST(LevelTable, PlacesEveryLevelOnOpenGroundOrARoofInsideTheCity) {
  const CityPlan& plan = CityPlan::Default();
  auto open = [&](const Pose& p) {
    return plan.IsOpenGround(p.position, 1.0f) || plan.IsOnRoof(p.position, 1.0f);
  };
  for (const LevelRecord& r : LevelTable::Shipped().levels) {
    EXPECT_TRUE(open(r.startPosition)) << "level " << r.level << " start";
    // These places are optional, and an empty one is skipped: not every level has a second pick-up
    // or a drop.
    for (const auto& place : {r.pickingPosition, r.finalSpot, r.dropSpot, r.secondPickingPosition})
      if (place) {
        EXPECT_TRUE(open(*place)) << "level " << r.level;
      }
    // The person to pick up lies in front of the robot's stance, on open ground too.
    for (const auto& stance : {r.pickingPosition, r.secondPickingPosition}) {
      if (!stance) continue;
      const float yaw = stance->yaw * engine::Mathf::Deg2Rad;
      const Vector3 ahead{std::sin(yaw), 0, std::cos(yaw)};
      // The stance's yaw gives the direction the robot faces, with yaw 0 along +Z. The person's
      // point is kPersonAhead along it, at the stance's own height, and has to pass the same test
      // as the stance.
      EXPECT_TRUE(open({stance->position + ahead * LevelRecord::kPersonAhead, 0}))
          << "level " << r.level << " person";
    }
  }
}

TEST(LevelTable, KeepsTheRolesTheGameGivesEachLevel) {
  struct Case {
    int level;
    const char* type;  // s shooting, r rescue, d fight then rescue, - none
    const char* opening;
    const char* handler;
    int slot;
    std::vector<int> cars;
  };
  // One row per level with its expected values. Levels 8 and 12 have no row; level 12 has two
  // flags checked at the end of the test.
  const std::vector<Case> cases = {
      {0, "-", "TutorialHandler", "", -1, {2, 3, 4, 5, 6, 7}},
      {1, "r", "PersonHitHandler", "", -1, {}},
      {2, "r", "AccidentHandler", "", 2, {2, 3, 4}},
      {3, "s", "HiestHandler", "", -1, {}},
      {4, "s", "HiestHandler", "", -1, {3}},
      {5, "r", "AmbulanceHandler", "", 4, {}},
      {6, "r", "RoofTopFireHandler", "", 5, {}},
      {7, "d", "HiestHandler", "policeHiestHandler", 6, {0, 1}},
      {9, "r", "petrolPumpBlastHandler", "", 1, {2, 3, 4, 5, 6, 7}},
      {10, "d", "HiestHandler", "streetTerrorHiestHandler", -1, {}},
      {11, "d", "HiestHandler", "museumHiestHandler", -1, {}},
      {13, "d", "HiestHandler", "roofTopHiestHandler", -1, {}},
      {14, "d", "TriosLevelHandler", "criminalOnLoose", -1, {}},
      {15, "d", "TriosLevelHandler", "warDogs", -1, {}},
      {16, "d", "TriosLevelHandler", "killingSpree", -1, {2}},
      {17, "s", "RobotBattleHandler", "robotBattleHandler", -1, {}},
      {18, "s", "RobotBattleHandler", "prisonEscapeHandler", -1, {}},
      {19, "s", "RobotBattleHandler", "gangChaosHandler", -1, {}},
      {20, "s", "RobotBattleHandler", "scientificExperimentHandler", -1, {}},
  };
  const LevelTable& t = LevelTable::Shipped();
  for (const Case& c : cases) {
    const LevelRecord& r = t.At(c.level);
    const std::string type = c.type;
    // The type is a single letter, so these three checks together require exactly one of the flags
    // to be set, or none of them for "-".
    EXPECT_EQ(r.isShootingLevel, type == "s") << c.level;
    EXPECT_EQ(r.isRescueLevel, type == "r") << c.level;
    EXPECT_EQ(r.isDualLevel, type == "d") << c.level;
    EXPECT_EQ(r.openingHandler, c.opening) << c.level;
    EXPECT_EQ(r.handlerName, c.handler) << c.level;
    EXPECT_EQ(r.personSlot, c.slot) << c.level;
    EXPECT_EQ(r.carsRemoved, c.cars) << c.level;
  }
  // Level 2's pick-up animation leaves the robot where it ends; the heist and trio openings play
  // cut-scene sound 6 in levels 3 and 11, 7 in levels 4 and 7, 9 in the others.
  for (const LevelRecord& r : t.levels) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(r.snapAfterPickUp, r.level != 2);
    const bool opensWithAHeist =
        r.openingHandler == "HiestHandler" || r.openingHandler == "TriosLevelHandler";
    const int sound = r.level == 3 || r.level == 11 ? 6 : (r.level == 4 || r.level == 7 ? 7 : 9);
    // A level that opens in some other way must have sound 0.
    EXPECT_EQ(r.heistSound, opensWithAHeist ? sound : 0);
  }
  EXPECT_TRUE(t.At(12).pedestriansRemoved);
  EXPECT_TRUE(t.At(12).heistWithOfficers);
}

// Flight speed of the robot without boost, metres per second.
constexpr float kFlySpeed = 7.5f;

// Length of the level's route in straight lines, in the order start, pick-up, drop, second
// pick-up, final spot. A place the level lacks is skipped and the next one is measured from the
// last place reached: a start at (0, 0, 0), a pick-up at (30, 0, 0) and a final spot at (30, 0,
// 40) give 30 + 40 = 70.
float Route(const LevelRecord& r) {
  float length = 0;
  Vector3 at = r.startPosition.position;
  for (const auto& place : {r.pickingPosition, r.dropSpot, r.secondPickingPosition, r.finalSpot}) {
    if (!place) continue;
    length += engine::Vec3::Distance(at, place->position);
    at = place->position;
  }
  return length;
}

TEST(LevelTable, GivesEveryTimedLevelTimeForItsRouteAndFightsAndLessToSpareLater) {
  // Level 0 is skipped and the records are in level order, so index 0 is level 1, index 7 is level
  // 8 and index 15 is level 16.
  std::vector<float> slack;  // time given over time needed, levels 1 to 16
  for (const LevelRecord& r : LevelTable::Shipped().levels) {
    if (r.level == 0) continue;  // the tutorial has no route
    if (r.level > 16) {
      // Levels 17 to 20 have no time limit. A drain of 0 must not reach the division below.
      EXPECT_EQ(r.timeDecreaseAmount, 0) << r.level;
      // Strictly fewer enemies than spawn points, so at least one point is spare even with the
      // largest number present.
      EXPECT_LT(r.maximumEnemiesToSpawn,
                static_cast<int>(CityPlan::Default().FindSpawnGroup(r.spawnGroup)->points.size()));
      continue;
    }
    // The HUD drains at half the table's rate, a quarter above level 13.
    const float seconds = 1.0f / (r.timeDecreaseAmount * (r.level > 13 ? 0.25f : 0.5f));
    // Half as much again as the direct flight, 8 seconds for each criminal and 20 seconds on top.
    // A route of 150 m with 5 criminals needs 1.5 * 150 / 7.5 + 40 + 20 = 90 seconds.
    const float needed = 1.5f * Route(r) / kFlySpeed + 8.0f * r.criminalCount + 20;
    EXPECT_GE(seconds, needed) << "level " << r.level;
    slack.push_back(seconds / needed);
  }
  // The comparisons below read fixed indexes up to 15, so a different count has to stop the test
  // here.
  ASSERT_EQ(slack.size(), 16u);
  // Early levels leave plenty to spare, the last trio levels little.
  EXPECT_GT(slack.front(), 3.0f);
  EXPECT_LT(slack.back(), 1.5f);
  EXPECT_LT(slack[15], slack[7]);
  EXPECT_LT(slack[7], slack[0]);
}

TEST(LevelTable, ReportsABrokenFileByFieldAndNeverFillsInARecord) {
  struct Case {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* expected;
    int broken;  // the level left empty, -1 when the whole file is refused
  };
  const std::vector<Case> cases = {
      {"missing", [](json& j) { j["levels"][3].erase("criminalCount"); },
       "level 3: field \"criminalCount\" is missing", 3},
      {"wrongtype", [](json& j) { j["levels"][5]["isRescueLevel"] = "yes"; },
       "level 5: field \"isRescueLevel\" must be a boolean", 5},
      {"unknownplace", [](json& j) { j["levels"][1]["pickingPosition"]["at"] = "nowhere.at.all"; },
       "level 1: field \"pickingPosition\" names an unknown place \"nowhere.at.all\"", 1},
      {"unplayable", [](json& j) { j["levels"][7]["criminalCount"] = 0; },
       "level 7: field \"criminalCount\" must be at least 1", 7},
      {"count", [](json& j) { j["levels"].erase(20); }, "must hold 21 records", -1},
      {"shape", [](json& j) { j = json::array(); }, "field \"levels\" must be a list", -1},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case, so the damage done by one case does not carry over into the
    // next.
    json j = ShippedJson();
    c.breakIt(j);
    const std::string path = WriteTemp(std::string("levels_") + c.name + ".json", j.dump());
    // The capture has to exist before Load runs, because the error is expected in the log as well
    // as in the table's own list.
    engine::LogCapture log;
    const LevelTable t = LevelTable::Load(path);
    EXPECT_FALSE(t.ok()) << c.name;
    // One fault must give one error; the checks below read the first entry and need it to exist.
    ASSERT_EQ(t.errors.size(), 1u) << c.name;
    EXPECT_NE(t.errors[0].find(path + ": "), std::string::npos) << t.errors[0];
    EXPECT_NE(t.errors[0].find(c.expected), std::string::npos) << t.errors[0];
    EXPECT_TRUE(log.Contains(c.expected)) << c.name;
    // The table keeps its 21 slots even when the whole file is refused, so At() can still be asked
    // for a level and gives an empty record.
    ASSERT_EQ(t.levels.size(), 21u) << c.name;
    // The broken record stays empty: nothing but the file says what a level is.
    auto empty = [&](int level) {
      return t.At(level).objectiveText.empty() && t.At(level).openingHandler.empty();
    };
    if (c.broken >= 0) {
      EXPECT_TRUE(empty(c.broken)) << c.name;
      // No case damages level 4, so it shows that one bad record leaves the others loaded. When
      // the whole file is refused, the same level must be empty instead.
      EXPECT_EQ(t.At(4).openingHandler, "HiestHandler") << c.name;
    } else {
      EXPECT_TRUE(empty(4)) << c.name;
    }
  }
  const LevelTable unreadable = LevelTable::Load(WriteTemp("levels_text.json", "{ not json"));
  ASSERT_EQ(unreadable.errors.size(), 1u);
  EXPECT_NE(unreadable.errors[0].find("is not valid JSON"), std::string::npos);
  const LevelTable missing = LevelTable::Load("/nonexistent/levels.json");
  EXPECT_NE(missing.errors.at(0).find("/nonexistent/levels.json: cannot be opened"),
            std::string::npos);
  // Level 18 is a shooting level in the shipped file, so a false flag here shows that nothing was
  // filled in from elsewhere.
  EXPECT_FALSE(missing.At(18).isShootingLevel);
  EXPECT_TRUE(missing.At(18).objectiveText.empty());
}

}  // namespace
}  // namespace content
