/*
 * Loads animator controllers from JSON and checks the finished object, then the errors for bad
 * input, then the weights a blend tree gives its children. Loading resolves names to indices and
 * clip pointers, and a callback supplies clips that the JSON does not define. On failure the
 * caller gets no controller, and the reason is in the error string. The blend tree tests need no
 * controller, since weights depend just on the child positions and the inputs.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// The Jump state uses a clip "shared" that the clips list lacks, so it has to come from the
// callback. "WalkTree.TreeW" has a dot in its name to exercise state paths, and it is the second
// state, so that a default of index 0 would be noticed.
const char* kHero = R"({
  "name": "Hero",
  "parameters": [{"name": "AxisX", "type": "float"}, {"name": "AxisY", "type": "float"},
                 {"name": "Jump", "type": "bool"}, {"name": "RandomM", "type": "int", "default": 2}],
  "clips": [
    {"name": "idle", "length": 2, "loop": true},
    {"name": "fwd", "length": 1, "loop": true, "rootVelocity": [0, 0, 1.4],
     "events": [{"time": 0.5, "function": "Step"}],
     "tracks": [{"joint": "Hips/LegL", "interpolation": "smooth",
                 "keys": [{"time": 0, "euler": [0, 0, 0]}, {"time": 0.5, "euler": [40, 0, 0]}]}]},
    {"name": "left", "length": 1, "loop": true}, {"name": "right", "length": 1, "loop": true}
  ],
  "layers": [{
    "name": "Base Layer", "defaultState": "WalkTree.TreeW",
    "states": [
      {"name": "Idle", "clip": "idle"},
      {"name": "WalkTree.TreeW", "tag": "MoveTree",
       "blendTree": {"type": "2d", "parameter": "AxisX", "parameterY": "AxisY", "children": [
         {"clip": "idle", "position": [0, 0]}, {"clip": "fwd", "position": [0, 1]},
         {"clip": "left", "position": [-1, 0]}, {"clip": "right", "position": [1, 0]}]},
       "transitions": [{"to": "Jump", "duration": 0.1,
                        "conditions": [{"parameter": "Jump", "mode": "if"}]}]},
      {"name": "Jump", "clip": "shared"}
    ],
    "anyState": [{"to": "Idle", "conditions": [{"parameter": "RandomM", "mode": "equals",
                                                 "threshold": 3}]}]
  }, {"name": "Feet", "weight": 0, "ikPass": true, "mask": ["Hips/LegL"],
      "states": [{"name": "Empty"}]}]
})";

// The clip is static so that each call returns the same pointer, which lets the test compare clips
// by identity. Null for other names means the clip is not known here.
std::shared_ptr<const AnimationClip> Shared(std::string_view name) {
  static auto clip = std::make_shared<AnimationClip>("shared", 0.8f, false);
  return name == "shared" ? clip : nullptr;
}

}  // namespace

TEST(AnimatorController, ReadsJsonWithBlendTreesAndExternalClips) {
  std::string error;
  auto c = AnimatorController::FromJson(nlohmann::json::parse(kHero), Shared, &error);
  ASSERT_TRUE(c) << error;
  EXPECT_TRUE(c->finalized());
  ASSERT_EQ(c->layers.size(), 2u);
  const AnimatorControllerLayer& base = c->layers[0];
  EXPECT_EQ(base.defaultStateIndex, 1);
  // The stored name is just the part after the last dot; the lookup below still takes the full
  // path with the layer name in front.
  EXPECT_EQ(base.states[1].name, "TreeW");
  EXPECT_EQ(base.states[1].blendTree->children.size(), 4u);
  EXPECT_EQ(base.states[2].clip, Shared("shared"));
  EXPECT_EQ(base.FindState("Base Layer.WalkTree.TreeW"), 1);
  // Four clips from the JSON and the external one. Clip "idle" is used by a state and by the blend
  // tree but counts once.
  EXPECT_EQ(c->clips().size(), 5u);
  EXPECT_EQ(c->joints(), std::vector<std::string>{"Hips/LegL"});
  // Mask entries become indices into joints(). The mask names the same joint as the track of
  // "fwd", so it maps to index 0 and adds no second entry.
  EXPECT_EQ(c->layers[1].maskJoints, std::vector<int>{0});
  EXPECT_TRUE(c->layers[1].ikPass);
  EXPECT_EQ(c->parameters[3].defaultInt, 2);
  const AnimationClip& fwd = *base.states[1].blendTree->children[1].clip;
  EXPECT_EQ(fwd.events().at(0).functionName, "Step");
  EXPECT_EQ(fwd.tracks().at(0).interpolation, KeyInterpolation::Smooth);
}

TEST(AnimatorController, BadDataGivesAClearErrorAndNoController) {
  struct Case {
    const char* what;
    const char* json;
    // Text that the error must contain. Names carry their quotes, so the message has to quote the
    // offending name and not merely contain its letters.
    const char* mentions;
  } cases[] = {
      {"unknown destination",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})", "\"B\""},
      {"unknown parameter",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A",
           "conditions": [{"parameter": "Go"}]}]}]}]})",
       "\"Go\""},
      {"missing clip", R"({"layers": [{"states": [{"name": "A", "clip": "nope"}]}]})", "\"nope\""},
      {"bad mode", R"({"parameters": [{"name": "P", "type": "bool"}], "layers": [{"states": [
           {"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P",
           "mode": "maybe"}]}]}]}]})",
       "maybe"},
      {"wrong type", R"({"layers": [{"states": [{"name": 5}]}]})", "name"},
      {"no layers", R"({"name": "Empty"})", "no layers"},
      {"keys out of order", R"({"clips": [{"name": "c", "tracks": [{"joint": "J", "keys": [
           {"time": 0.5, "euler": [0, 0, 0]}, {"time": 0.1, "euler": [9, 0, 0]}]}]}], "layers": [{"states": [{"name": "A"}]}]})",
       "ascending"},
      {"blend on an int", R"({"parameters": [{"name": "N", "type": "int"}], "clips": [{"name":
           "c"}], "layers": [{"states": [{"name": "A", "blendTree": {"parameter": "N",
           "children": [{"clip": "c"}]}}]}]})",
       "not a float"},
  };
  for (const Case& k : cases) {
    std::string error;
    // With an empty lookup, a clip missing from the JSON cannot be found elsewhere, which the
    // "nope" case relies on. Each text must still be valid JSON, because parse throws on a syntax
    // error before FromJson runs.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(k.json), {}, &error);
    EXPECT_FALSE(c) << k.what;
    EXPECT_NE(error.find(k.mentions), std::string::npos) << k.what << ": " << error;
  }
}

TEST(BlendTree, WeightsSumToOneAndAreExactOnAChild) {
  BlendTree two;
  two.type = BlendTreeType::Freeform2D;
  for (Vector2 p : {Vector2{0, 0}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{1, 0}, Vector2{0, -1}})
    two.Add2D(nullptr, p);
  // The caller supplies one slot per child, filled in the order the children were added: centre,
  // up, left, right, down.
  float w[5];
  two.Weights(0, 1, w);
  EXPECT_FLOAT_EQ(w[1], 1);
  // The point lies between up and right and closer to up, so up outweighs right, while left and
  // down on the far sides must get exactly 0.
  two.Weights(0.3f, 0.6f, w);
  float sum = 0;
  for (float x : w) sum += x;
  EXPECT_NEAR(sum, 1, 1e-5f);
  EXPECT_GT(w[1], w[3]);
  EXPECT_FLOAT_EQ(w[2], 0);
  EXPECT_FLOAT_EQ(w[4], 0);

  BlendTree one;
  one.Add1D(nullptr, 1);  // unsorted on purpose
  one.Add1D(nullptr, 0);
  one.Add1D(nullptr, 2);
  struct Case {
    float x, w0, w1, w2;
  } cases[] = {{-1, 0, 1, 0}, {0.25f, 0.25f, 0.75f, 0}, {1.5f, 0.5f, 0, 0.5f}, {9, 0, 0, 1}};
  for (const Case& k : cases) {
    float o[3];
    one.Weights(k.x, 0, o);
    EXPECT_NEAR(o[0], k.w0, 1e-5f) << k.x;
    EXPECT_NEAR(o[1], k.w1, 1e-5f) << k.x;
    EXPECT_NEAR(o[2], k.w2, 1e-5f) << k.x;
  }
}
