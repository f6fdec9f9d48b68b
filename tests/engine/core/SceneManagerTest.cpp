/*
 * Steps a TestWorld frame by frame to check that a requested scene replaces the running one only
 * when a frame ends, that a template named by a string gives a fresh object tree, and that seeded
 * random numbers repeat. The swap and template tests give their probes a pointer to one shared
 * journal and compare the order of its entries. The builders write lines of their own into it,
 * which shows where construction falls among the hooks. Both tests clear the journal before the
 * part they measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "tests/engine/core/HookProbe.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HookProbe;
using testing_support::TestWorld;

namespace {
std::vector<std::string> journal;
int survivingStatic = 0;
}  // namespace

TEST(SceneManager, LoadSceneSwapsAtTheEndOfTheFrameAfterTheOldSceneIsGone) {
  journal.clear();
  TestWorld w([](Scene& s) {
    s.CreateObject("old1")->AddComponent<HookProbe>(&journal, "old1");
    s.CreateObject("old2")->AddComponent<HookProbe>(&journal, "old2");
  });
  SceneManager::Register("Next", [](Scene& s) {
    journal.push_back("build Next");
    s.CreateObject("new")->AddComponent<HookProbe>(&journal, "new");
  });
  // This frame and the clear after it get rid of the entries from the old scene's start, so only
  // the frame that swaps the scenes is left to compare.
  w.Frame();
  journal.clear();
  survivingStatic = 42;
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");  // nothing happens before the frame ends
  w.Frame();
  // The old scene gets its whole frame first, each hook running on both objects before the next
  // hook begins. Both are disabled before either is destroyed, and only then is the new scene
  // built. The new object wakes in this frame but has no update yet.
  EXPECT_THAT(journal, ElementsAre("old1:FixedUpdate", "old2:FixedUpdate", "old1:Update", "old2:Update", "old1:LateUpdate", "old2:LateUpdate",
                                   "old1:OnDisable", "old2:OnDisable", "old1:OnDestroy",
                                   "old2:OnDestroy", "build Next", "new:Awake", "new:OnEnable"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_EQ(survivingStatic, 42);
}

TEST(SceneManager, AnUnknownSceneIsAClearErrorAndChangesNothing) {
  TestWorld w;
  LogCapture capture;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_TRUE(capture.Contains("Scene 'Nowhere' cannot be loaded"));
  // A load shows only at the end of a frame, so without this frame a wrongly queued request would
  // go unnoticed.
  w.Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
}

TEST(Templates, InstantiatePlacesAFreshTreeAndRunsItsHooksAfterTheBuilder) {
  journal.clear();
  Templates::Register("Crate", [](Transform* parent) {
    GameObject* root = GameObject::Create("Crate", parent);
    root->SetTag("Enemy");
    GameObject::Create("Lid", &root->transform())->AddComponent<HookProbe>(&journal, "lid");
    // Written after the probe is attached: a hook that ran straight from AddComponent would stand
    // before "built" in the journal.
    journal.push_back("built");
    return root;
  });
  TestWorld w;
  GameObject* a = Instantiate("Crate", {1, 2, 3}, Quat::Euler(0, 90, 0));
  GameObject* b = Instantiate("Crate", {5, 0, 0}, Quat::identity);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_THAT(journal, ElementsAre("built", "lid:Awake", "lid:OnEnable", "built", "lid:Awake",
                                   "lid:OnEnable"));
  // The lid has no offset of its own, so its height is the root's y of 2, and the yaw cannot
  // change it.
  EXPECT_FLOAT_EQ(a->transform().Find("Lid")->position().y, 2);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
  LogCapture capture;
  EXPECT_EQ(Instantiate("Nope", {}, Quat::identity), nullptr);
  EXPECT_TRUE(capture.Contains("No template named 'Nope'"));
}

TEST(Random, IsRepeatableForASeedAndRangesKeepTheirBounds) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 3));
  Random::InitState(7);
  std::vector<int> second;
  for (int i = 0; i < 50; ++i) second.push_back(Random::Range(0, 3));
  EXPECT_EQ(first, second);
  bool seen[3] = {};
  for (int v : first) {
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // the upper bound is excluded
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // An empty range gives its bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    float f = Random::Range(-2.f, 2.f);
    ASSERT_GE(f, -2.f);
    ASSERT_LE(f, 2.f);
    ASSERT_LE(Vec3::Magnitude(Random::insideUnitSphere()), 1.f);
  }
}
