/*
 * Pins down when and in what order components receive their hooks, and which objects the look-ups
 * by name, path and tag return. Most tests build a small scene in the TestWorld builder, attach
 * probes that write to one shared journal, act on the objects and compare the journal with an
 * exact list. Hooks wait until the builder has returned, so objects can be wired up or switched
 * off inside it before anything runs. Frame lengths are chosen to decide whether a fixed step
 * takes place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/HookProbe.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HookProbe;
using testing_support::TestWorld;

namespace {
// Kept at file scope so that it outlives the worlds whose teardown still writes to it. Those late
// entries are also why a test that reads it clears it first.
std::vector<std::string> journal;

// Turns another object on from inside its own OnEnable.
class Activator : public Component {
 public:
  GameObject* target = nullptr;
  // The target has to be set before this object is enabled, which the builder allows because hooks
  // run only after it returns.
  void OnEnable() override { target->SetActive(true); }
};
}  // namespace

TEST(Hooks, SceneBuildRunsAwakeAndOnEnableAfterTheBuilderThenStartBeforeFirstUpdate) {
  journal.clear();
  TestWorld w([](Scene& s) {
    GameObject* a = s.CreateObject("a");
    a->AddComponent<HookProbe>(&journal, "a");
    journal.push_back("builder done");
  });
  EXPECT_THAT(journal, ElementsAre("builder done", "a:Awake", "a:OnEnable"));
  journal.clear();
  // Long enough for one fixed step, so FixedUpdate shows up between Start and Update.
  w.Frame(0.02);
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST(Hooks, SetActiveRunsAwakeAndOnEnableAtOnceAndOnDisableOnDeactivation) {
  journal.clear();
  GameObject* obj = nullptr;
  TestWorld w([&](Scene& s) {
    obj = s.CreateObject("obj");
    obj->AddComponent<HookProbe>(&journal, "p");
    obj->SetActive(false);
  });
  // The object was switched off before the builder returned, so even Awake is still owed to it.
  EXPECT_TRUE(journal.empty());
  obj->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("p:Awake", "p:OnEnable"));
  obj->SetActive(false);
  obj->SetActive(true);
  // The journal keeps growing here: the second activation adds OnEnable but no second Awake.
  EXPECT_THAT(journal, ElementsAre("p:Awake", "p:OnEnable", "p:OnDisable", "p:OnEnable"));
}

TEST(Hooks, ChildrenFollowTheirParentsActivityAndAComponentCanBeDisabledAlone) {
  journal.clear();
  GameObject *parent = nullptr, *child = nullptr;
  HookProbe* probe = nullptr;
  TestWorld w([&](Scene& s) {
    parent = s.CreateObject("parent");
    child = s.CreateObject("child", &parent->transform());
    probe = child->AddComponent<HookProbe>(&journal, "c");
    parent->SetActive(false);
  });
  // The child's own flag stays set while the parent's is off; only the combined state changes.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable"));
  probe->SetEnabled(false);
  // The probe has not had its Start yet, and this frame must not give it one: Start waits for the
  // first frame in which the component is enabled.
  w.Frame();
  probe->SetEnabled(true);
  w.Frame();
  EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable", "c:Start",
                                   "c:FixedUpdate", "c:Update", "c:LateUpdate"));
}

TEST(Hooks, AnObjectActivatedInsideAnotherHookGetsItsHooksAtOnce) {
  journal.clear();
  GameObject* target = nullptr;
  GameObject* trigger = nullptr;
  TestWorld w([&](Scene& s) {
    target = s.CreateObject("target");
    target->AddComponent<HookProbe>(&journal, "t");
    target->SetActive(false);
    trigger = s.CreateObject("trigger");
    trigger->AddComponent<Activator>()->target = target;
    // Switched off in the builder so that its OnEnable fires from the SetActive call below,
    // nesting one activation inside another.
    trigger->SetActive(false);
  });
  trigger->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("t:Awake", "t:OnEnable"));
  EXPECT_TRUE(target->activeInHierarchy());
}

TEST(Hooks, DestroyIsDeferredToTheEndOfTheFrameWithOnDisableBeforeOnDestroy) {
  journal.clear();
  GameObject* obj = nullptr;
  TestWorld w([&](Scene& s) {
    obj = s.CreateObject("doomed");
    s.CreateObject("child", &obj->transform())->AddComponent<HookProbe>(&journal, "c");
    obj->AddComponent<HookProbe>(&journal, "p");
  });
  w.Frame();
  journal.clear();
  // The raw pointer is not usable once the frame has freed the object, but the handle can still be
  // asked and then tests false.
  Handle<GameObject> handle(obj);
  Destroy(obj);
  EXPECT_TRUE(handle);  // still allocated until the frame ends
  EXPECT_FALSE(obj->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  w.Frame();
  EXPECT_FALSE(handle);
  // The child's probe was added first, yet the parent's is told first, and both are disabled
  // before either is destroyed.
  EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"));
}

TEST(Hooks, DelayedDestroyWaitsInScaledTime) {
  GameObject* obj = nullptr;
  TestWorld w([&](Scene& s) { obj = s.CreateObject("later"); });
  Handle<GameObject> handle(obj);
  Destroy(obj, 0.5f);
  w.Seconds(0.45);
  EXPECT_TRUE(handle);
  // Brings the total to 0.55 s, past the 0.5 s delay; the check before it was made at 0.45 s.
  w.Seconds(0.1);
  EXPECT_FALSE(handle);
}

TEST(Hooks, ObjectsMadeDuringUpdateFirstUpdateOnTheNextFrame) {
  journal.clear();
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Limits the spawner to one object, so the second frame's journal holds that object's hooks
      // alone.
      if (done) return;
      done = true;
      GameObject::Create("spawned")->AddComponent<HookProbe>(&journal, "s");
    }
  };
  TestWorld w([](Scene& s) { s.CreateObject("spawner")->AddComponent<Spawner>(); });
  w.Frame();
  EXPECT_THAT(journal, ElementsAre("s:Awake", "s:OnEnable"));
  journal.clear();
  w.Frame();
  EXPECT_THAT(journal, ElementsAre("s:Start", "s:FixedUpdate", "s:Update", "s:LateUpdate"));
}

TEST(Hooks, ApplicationQuitReachesComponentsThenTheSceneIsUnloaded) {
  journal.clear();
  TestWorld w([](Scene& s) { s.CreateObject("a")->AddComponent<HookProbe>(&journal, "a"); });
  // Drops the entries from the build, leaving just what the shutdown causes.
  journal.clear();
  Runtime::Instance().Shutdown();
  EXPECT_THAT(journal, ElementsAre("a:OnApplicationQuit", "a:OnDisable", "a:OnDestroy"));
}

TEST(Hooks, LookUpsByNamePathAndTagSeeOnlyActiveObjects) {
  TestWorld w([](Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    GameObject* menu = s.CreateObject("MainMenu", &canvas->transform());
    s.CreateObject("Play", &menu->transform())->SetTag("Button");
    GameObject* hidden = s.CreateObject("Hidden");
    hidden->SetTag("Button");
    hidden->SetActive(false);
  });
  ASSERT_NE(GameObject::Find("Canvas/MainMenu/Play"), nullptr);
  EXPECT_EQ(GameObject::Find("MainMenu/Play"), nullptr);  // a path is matched from the root
  // A name without a slash is matched at any depth, unlike a path.
  EXPECT_EQ(GameObject::Find("Play")->Path(), "Canvas/MainMenu/Play");
  // Two objects carry the tag, but the inactive one is left out.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Button").size(), 1u);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_NE(w.scene().FindIncludingInactive("Hidden"), nullptr);
}

// Tag look-ups keep creation order whatever order the tags were given in, and follow retagging
// and destruction.
TEST(Hooks, TagLookUpsFollowRetaggingAndDestructionInCreationOrder) {
  std::vector<GameObject*> made;
  TestWorld w([&](Scene& s) {
    for (const char* name : {"a", "b", "c", "d"}) made.push_back(s.CreateObject(name));
  });
  made[3]->SetTag("Enemy");
  made[1]->SetTag("Enemy");
  made[2]->SetTag("Player");
  made[0]->SetTag("Enemy");
  // Tagged in the order 3, 1, 0 but returned as 0, 1, 3.
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Enemy"), ElementsAre(made[0], made[1], made[3]));
  EXPECT_EQ(GameObject::FindWithTag("Player"), made[2]);
  made[1]->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), made[1]) << "the older object comes first";
  made[0]->SetTag(std::string(kUntagged));
  Destroy(made[3]);
  w.Frame();
  // One was untagged, one became a Player and one was destroyed, so no enemy is left.
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty());
  EXPECT_EQ(GameObject::FindWithTag(kUntagged), made[0]) << "untagged objects are found too";
}

TEST(Hooks, UpdatesRunInObjectCreationOrderEvenForComponentsAddedLater) {
  journal.clear();
  GameObject *first = nullptr, *second = nullptr;
  TestWorld w([&](Scene& s) {
    first = s.CreateObject("first");
    second = s.CreateObject("second");
    second->AddComponent<HookProbe>(&journal, "second");
  });
  // The older object gets its probe second, so running components in the order they were added
  // would put it last.
  first->AddComponent<HookProbe>(&journal, "first");  // joins the older object afterwards
  // Uses up the first-frame hooks, so that the next frame shows updates only.
  w.Frame();
  journal.clear();
  // Too short for a fixed step, which is why no FixedUpdate is expected.
  w.Frame(0.001);
  EXPECT_THAT(journal, ElementsAre("first:Update", "second:Update", "first:LateUpdate",
                                   "second:LateUpdate"));
}
