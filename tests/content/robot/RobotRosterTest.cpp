// The robots on sale come from robots.json; a file the selection cannot show stops the start
// with the robot and the value named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/robot/RobotRoster.h"
#include "game/menus/RobotSelectionHandler.h"

namespace {
using content::RobotRoster;
using nlohmann::json;

// A valid entry with each stat in the middle of its range, so a case fails only for the field it
// changes.
json Robot(int price = 100) {
  return {{"name", "TEST"}, {"price", price}, {"stamina", 0.5},
          {"health", 0.5},  {"energy", 0.5},  {"power", 0.5}};
}

// Prices run 0, 100, 200 and so on, which makes the first robot free and each later one dearer.
// Starting from json::array() keeps the value a list even when n is 0.
json Roster(size_t n) {
  json list = json::array();
  for (size_t i = 0; i < n; ++i) list.push_back(Robot(static_cast<int>(i) * 100));
  return {{"robots", list}};
}

TEST(RobotRoster, TheShippedFileOffersEveryRobotTheSelectionShowsWithTheStarterFree) {
  const RobotRoster& r = RobotRoster::Shipped();
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  ASSERT_EQ(r.robots.size(), size_t{game::RobotSelectionHandler::RobotCount});
  EXPECT_EQ(r.robots[0].price, 0);
  for (size_t i = 1; i < r.robots.size(); ++i) {
    // Strictly rising: two robots at the same price fail.
    EXPECT_GT(r.robots[i].price, r.robots[i - 1].price) << "each robot costs more than the last";
    EXPECT_FALSE(r.robots[i].name.empty());
  }
}

TEST(RobotRoster, AFileTheSelectionCannotShowIsAnErrorNamingTheRobotAndTheValue) {
  struct Case {
    const char* what;
    json document;
    const char* error;
  };
  // Each document starts as a valid list of five and is damaged at a different index, so an error
  // that names the wrong robot does not match. Robots are counted from 0 in the messages.
  json badName = Roster(5), badPrice = Roster(5), badStat = Roster(5), missing = Roster(5),
       notObject = Roster(5);
  badName["robots"][1]["name"] = "";
  badPrice["robots"][2]["price"] = -5;
  badStat["robots"][3]["power"] = 1.5;
  missing["robots"][4].erase("health");
  notObject["robots"][0] = 7;
  const Case cases[] = {
      {"not an object", json::array(), "has no \"robots\" list"},
      {"no list", {{"robot", json::array()}}, "has no \"robots\" list"},
      {"too few", Roster(4), "lists 4 robots, the selection shows 5"},
      {"too many", Roster(6), "lists 6 robots, the selection shows 5"},
      {"empty name", badName, "robot 1: \"name\" must be a name"},
      {"negative price", badPrice, "robot 2: \"price\" must be a whole number of coins"},
      {"stat above 1", badStat, "robot 3: \"power\" must be a number from 0 to 1"},
      {"missing stat", missing, "robot 4: \"health\" must be a number from 0 to 1"},
      {"entry not an object", notObject, "robot 0 is not an object"},
  };
  for (const Case& c : cases) {
    // The 5 is how many robots the selection shows, and the last argument is the name the errors
    // are prefixed with. One bad entry must empty the whole list, not just drop that robot.
    const RobotRoster r = RobotRoster::FromJson(c.document, 5, "robots.json");
    EXPECT_TRUE(r.robots.empty()) << c.what;
    // Has to stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(r.errors.empty()) << c.what;
    EXPECT_NE(r.errors.front().find(c.error), std::string::npos)
        << c.what << ": " << r.errors.front();
    // rfind from position 0 can match only at the very start, which makes this a "starts with"
    // check.
    EXPECT_EQ(r.errors.front().rfind("robots.json: ", 0), 0u) << c.what;
  }
  // The undamaged list passes, so the errors above come from the damage and not from the helper's
  // own data.
  EXPECT_TRUE(RobotRoster::FromJson(Roster(5), 5, "robots.json").errors.empty());
}

}  // namespace
