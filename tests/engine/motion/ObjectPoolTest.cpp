/*
 * Checks that a pool hands out instances of a named template, takes them back by deactivating them
 * and gives them out again before it makes new ones. Size counts the instances that are out as
 * well as those waiting, while Available counts only the waiting ones. The pools belong to the
 * running scene, but registered templates outlive it.
 */
#include "engine/motion/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// Counts how often its object was enabled.
struct EnableCounter : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

void RegisterShell() {
  Templates::Register("Shell", [](Transform* parent) {
    GameObject* o = GameObject::Create("Shell", parent);
    o->AddComponent<EnableCounter>();
    return o;
  });
}

TEST(ObjectPool, ReusesDespawnedInstancesAtTheirNewPlace) {
  RegisterShell();
  TestWorld world;
  GameObject* a = ObjectPool::Spawn("Shell", {1, 2, 3}, Quat::identity);
  ASSERT_TRUE(a);
  // Spawned while the first is still out, so it has to be another object. After the despawn only
  // the first is free, which is why the third spawn must return it.
  GameObject* b = ObjectPool::Spawn("Shell", {0, 0, 0}, Quat::identity);
  EXPECT_NE(a, b);
  ObjectPool::Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  GameObject* c = ObjectPool::Spawn("Shell", {4, 5, 6}, Quat::Euler(0, 90, 0));
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_EQ(c->transform().position(), Vector3(4, 5, 6));
  // One enable from the first spawn and one from the reuse: a component that sets itself up in
  // OnEnable starts afresh each time.
  EXPECT_EQ(c->GetComponent<EnableCounter>()->enables, 2);
  EXPECT_EQ(ObjectPool::Size("Shell"), 2);
}

TEST(ObjectPool, PrewarmedInstancesWaitInactiveAndDestroyedOnesAreForgotten) {
  RegisterShell();
  TestWorld world;
  ObjectPool::Prewarm("Shell", 3);
  EXPECT_EQ(ObjectPool::Available("Shell"), 3);
  GameObject* s = ObjectPool::Spawn("Shell", {0, 0, 0}, Quat::identity);
  EXPECT_EQ(ObjectPool::Available("Shell"), 2);
  Destroy(s);
  world.Frame();
  // Of three instances the two waiting ones remain; the destroyed one never came back through
  // Despawn.
  EXPECT_EQ(ObjectPool::Size("Shell"), 2);
}

TEST(ObjectPool, PoolsStartEmptyInANewScene) {
  RegisterShell();
  TestWorld world;
  ObjectPool::Prewarm("Shell", 2);
  // Loads the world's own scene again; the frame that follows carries out the swap.
  ASSERT_TRUE(SceneManager::LoadScene("Test"));
  world.Frame();
  EXPECT_EQ(ObjectPool::Size("Shell"), 0);
  EXPECT_TRUE(ObjectPool::Spawn("Shell", {0, 0, 0}, Quat::identity));
}

TEST(ObjectPool, UnknownTemplatesAndForeignObjectsAreRefused) {
  TestWorld world;
  LogCapture log;
  EXPECT_EQ(ObjectPool::Spawn("NoSuchThing", {0, 0, 0}, Quat::identity), nullptr);
  GameObject* stranger = GameObject::Create("Stranger");
  // An object the pool did not make is left active and only logged.
  ObjectPool::Despawn(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(log.Contains("NoSuchThing"));
  EXPECT_TRUE(log.Contains("not spawned by a pool"));
}

}  // namespace
