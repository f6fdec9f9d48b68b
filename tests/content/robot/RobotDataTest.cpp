/*
 * Tests the robot's animation data from three sides. The first two tests read the shipped data
 * through RobotData::Get() and check the built controllers: their states, tags, layers and clip
 * events. The next one parses a new copy of robot.json for each case, spoils one spot in it and
 * passes it to RobotData::FromJson, which must answer with a reason and no controllers. The last
 * feeds EditorValues a small object of mixed types, where a value of the wrong kind has to leave
 * the caller's default alone.
 */
#include "content/robot/RobotData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ContentFinder.h"

namespace {
using content::EditorValues;
using content::RobotData;
using engine::AnimatorController;

// Reads the file anew on each call, so one case can damage its document without spoiling the next.
// A missing or malformed file ends in a parse error rather than an empty document.
nlohmann::json Shipped() {
  std::ifstream in(engine::ContentLocation::DataFile("robot.json"));
  return nlohmann::json::parse(in);
}

// Searches layer 0 only. A negative index means the state was not found; it is ruled out before
// the cast, which would turn -1 into a huge subscript.
bool HasState(const AnimatorController& c, const char* fullPath, const char* tag) {
  const int i = c.layers[0].FindState(fullPath);
  return i >= 0 && c.layers[0].states[static_cast<size_t>(i)].tag == tag;
}

TEST(RobotData, TheShippedDataGivesSixControllersWithTheStatesTheMotionReads) {
  const RobotData& d = RobotData::Get();
  ASSERT_EQ(d.error, "");
  const auto& c = d.controllers;
  for (const auto* slot :
       {&c.baseC, &c.climb, &c.swim, &c.fly, &c.baseCWithPersonInHand, &c.flyWithPersonInHand}) {
    // Has to stop the test, as the next line looks through the pointer.
    ASSERT_TRUE(*slot);
    EXPECT_TRUE((*slot)->finalized());
  }
  for (const auto* base : {&c.baseC, &c.baseCWithPersonInHand}) {
    const AnimatorController& b = **base;
    EXPECT_EQ(b.layers.size() >= 3, true);
    EXPECT_TRUE(b.layers[1].ikPass && b.layers[2].ikPass);  // feet, then look-at
    struct Want {
      const char* path;
      const char* tag;
    };
    for (Want w :
         {Want{"MoveTree", "MoveTree"}, Want{"WalkTree.TreeW", "MoveTree"},
          Want{"SprintTree.TreeS", "MoveTree"}, Want{"SneakTree.TreeSn", "MoveTree"},
          Want{"Jump", "Jump"}, Want{"Fall", "Fall"}, Want{"Land", "Land"}, Want{"Dance", "Dance"},
          Want{"Action", "Action"}, Want{"Evade", "Evade"}, Want{"WallRun.RunL", "WallRun"},
          Want{"WallRun.RunR", "WallRun"}, Want{"WallRun.RunUp", "WallRun"}})
      EXPECT_TRUE(HasState(b, w.path, w.tag)) << b.name << " " << w.path;
    // The default is stored as an index, so it is resolved to a path here: reordering the states
    // is fine as long as the robot still starts in MoveTree.
    EXPECT_EQ(b.layers[0].states[static_cast<size_t>(b.layers[0].defaultStateIndex)].fullPath,
              "MoveTree");
  }
  EXPECT_TRUE(HasState(*c.baseC, "PickUp", "PickUp"));
  EXPECT_LT(c.baseCWithPersonInHand->layers[0].FindState("PickUp"), 0);  // no second pick-up
  EXPECT_TRUE(HasState(*c.climb, "Climb.LedgeJump", "LedgeJump"));
  EXPECT_EQ(c.flyWithPersonInHand->layers.size(), 2u);  // flight, then the carrying arms
}

TEST(RobotData, ThePickUpAndLandingClipsCallTheirHandlersInOrderWithinTheClip) {
  const AnimatorController& base = *RobotData::Get().controllers.baseC;
  // Gives a pointer the controller still owns, or null for a name it has no clip for.
  auto clip = [&](const char* name) -> const engine::AnimationClip* {
    for (const auto& c : base.clips())
      if (c->name == name) return c.get();
    return nullptr;
  };
  const engine::AnimationClip* pickUp = clip("PickUp");
  ASSERT_TRUE(pickUp);
  std::vector<std::string> order;
  for (const auto& e : pickUp->events()) {
    order.push_back(e.functionName);
    // The comparison is strict: an event placed exactly at the clip's end fails too.
    EXPECT_LT(e.time, pickUp->length);
  }
  // The person is in the robot's hands before the controls come back: a Fly press then cannot
  // leave them on the ground.
  EXPECT_EQ(order,
            (std::vector<std::string>{"SwitchPersonInHand", "HasPickedUp", "pickupAnimHandler"}));
  const engine::AnimationClip* land = clip("Land");
  ASSERT_TRUE(land);
  ASSERT_EQ(land->events().size(), 1u);
  EXPECT_EQ(land->events()[0].functionName, "HandleLandingEffect");
  EXPECT_GT(clip("WalkF")->rootVelocity.z, 0);
}

TEST(RobotData, BrokenDocumentsAreRefusedWithAReasonAndNoControllers) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"not an object", [](nlohmann::json& j) { j = 3; }, "not a JSON object"},
      {"no clips", [](nlohmann::json& j) { j.erase("clips"); }, "no \"clips\""},
      {"clip without length", [](nlohmann::json& j) { j["clips"][0]["length"] = -1; },
       "robot clip"},
      {"missing controller", [](nlohmann::json& j) { j["controllers"].erase("fly"); },
       "no controller \"fly\""},
      {"unknown clip",
       [](nlohmann::json& j) {
         // Only swim is damaged here, yet baseC must be withheld as well: one bad controller
         // refuses the whole document.
         j["controllers"]["swim"][0]["states"][0]["blendTree"]["children"][0]["clip"] = "Nope";
       },
       "robot controller \"swim\""},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = Shipped();
    c.spoil(doc);
    RobotData d = RobotData::FromJson(doc);
    EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
    EXPECT_FALSE(d.controllers.baseC) << c.what;
    EXPECT_TRUE(d.values.is_null()) << c.what;
  }
}

TEST(RobotData, EditorValuesTakeOnlyValuesOfTheRightKind) {
  // Only "speed" is usable as it stands: "count" is text, "on" is a number instead of a bool,
  // "mask" mixes good and bad entries and "at" is one number short.
  const nlohmann::json j = {
      {"speed", 2.5}, {"count", "three"}, {"on", 1}, {"mask", {8, 40, "x", 0}}, {"at", {1, 2}}};
  EditorValues v{j};
  float speed = 1, missing = 7;
  int count = 4;
  bool on = false;
  int mask = 0;
  v("speed", speed);
  v("missing", missing);
  v("count", count);
  v("on", on);
  v.Mask("mask", mask);
  EXPECT_FLOAT_EQ(speed, 2.5f);
  EXPECT_FLOAT_EQ(missing, 7);
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(on);
  // The list names the layers to leave out. 8 and 0 set bits 256 and 1, while 40 does not fit the
  // 32 bits and "x" is no number, so both are skipped; inverting 257 gives -258.
  EXPECT_EQ(mask, ~((1 << 8) | 1));
  // Two numbers do not make a vector, so the whole fallback comes back, not a mix such as (1, 2,
  // 9).
  EXPECT_EQ(v.Vec("at", {9, 9, 9}), engine::Vector3(9, 9, 9));
}

}  // namespace
