/*
 * Runs coroutines and named operations on a component and checks when they resume, how they nest
 * and what ends them. A started routine runs at once up to its first wait; after that, the world's
 * frames carry it on, by scaled time or frame by frame. Each step leaves an entry in the
 * component's log, so a missing entry shows that a routine was stopped. The scheduler's running
 * count shows whether finished or stopped routines are really gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::TestWorld;

namespace {
class Steps : public Component {
 public:
  std::vector<std::string> log;
  Routine TwoSeconds() {
    log.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(2);
    log.push_back("after2s");
  }
  Routine FrameByFrame() {
    for (int i = 0; i < 3; ++i) {
      log.push_back("f" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Routine Child() {
    co_await WaitForSeconds(0.5f);
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  void Awake() override {
    // Registers a factory rather than a routine, so every start by name gets a fresh run.
    RegisterRoutine("spawn", [this] { return TwoSeconds(); });
    RegisterOperation("Ping", [this] { log.push_back("ping@" + std::to_string(Time::time())); });
  }
};

// Handing the world back through a pointer lets a test replace it midway. The returned component
// belongs to the world and must not be used after that world is gone.
Steps* MakeWorld(std::unique_ptr<TestWorld>& w) {
  Steps* steps = nullptr;
  w = std::make_unique<TestWorld>([&](Scene& s) { steps = s.CreateObject("r")->AddComponent<Steps>(); });
  return steps;
}
}  // namespace

TEST(Routine, RunsSynchronouslyToItsFirstWaitThenWaitsInScaledTime) {
  std::unique_ptr<TestWorld> w;
  Steps* s = MakeWorld(w);
  s->StartCoroutine(s->TwoSeconds());
  EXPECT_THAT(s->log, ElementsAre("begin@0"));
  Time::SetTimeScale(0.5f);
  // At half speed a 2 s wait takes 4 s: 3.9 s gives 1.95 scaled seconds, and the 0.2 s that follow
  // bring it to 2.05.
  w->Seconds(3.9);
  EXPECT_EQ(s->log.size(), 1u);
  w->Seconds(0.2);
  EXPECT_THAT(s->log, ElementsAre("begin@0", "after2s"));
  Time::SetTimeScale(1);
}

TEST(Routine, NextFrameResumesOncePerFrameAndChildRoutinesAreAwaited) {
  std::unique_ptr<TestWorld> w;
  Steps* s = MakeWorld(w);
  w->Frame();
  s->StartCoroutine(s->FrameByFrame());
  s->StartCoroutine(s->Parent());
  w->Frames(2);
  // The first entry is written by the start itself in frame 1, the other two by the two frames run
  // since.
  EXPECT_THAT(s->log, ElementsAre("f1", "f2", "f3"));
  w->Seconds(0.5);
  EXPECT_THAT(s->log, ElementsAre("f1", "f2", "f3", "child", "parent"));
  EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST(Routine, StopByNameAndStopAllEndRoutinesForGood) {
  std::unique_ptr<TestWorld> w;
  Steps* s = MakeWorld(w);
  s->StartCoroutine("spawn");
  s->StartCoroutine("spawn");
  s->StartCoroutine(s->FrameByFrame());
  // Two runs share this name, and both must end: a survivor would log its end within the 3 s
  // below.
  s->StopCoroutine("spawn");
  w->Seconds(3);
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "after2s"), 0);
  s->StartCoroutine(s->TwoSeconds());
  s->StopAllCoroutines();
  w->Seconds(3);
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "after2s"), 0);
  LogCapture capture;
  s->StartCoroutine("nope");
  EXPECT_TRUE(capture.Contains("No routine named 'nope'"));
}

TEST(Routine, DeactivatingOrDestroyingTheObjectStopsItsRoutinesWhichNeverResume) {
  std::unique_ptr<TestWorld> w;
  Steps* s = MakeWorld(w);
  s->StartCoroutine(s->TwoSeconds());
  s->gameObject().SetActive(false);
  // Switching the object back on must not revive the routine, so the log keeps only its beginning.
  s->gameObject().SetActive(true);
  w->Seconds(3);
  EXPECT_THAT(s->log, ElementsAre("begin@0"));

  s->StartCoroutine(s->TwoSeconds());
  Destroy(&s->gameObject());
  w->Seconds(3);
  EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);

  // Disabling only the component leaves its routines running.
  Steps* t = nullptr;
  w = std::make_unique<TestWorld>([&](Scene& sc) { t = sc.CreateObject("t")->AddComponent<Steps>(); });
  t->StartCoroutine(t->TwoSeconds());
  t->SetEnabled(false);
  w->Seconds(2.1);
  EXPECT_THAT(t->log, ElementsAre("begin@0", "after2s"));
}

TEST(Routine, InvokeCallsARegisteredOperationAfterItsDelayAndCanBeCancelled) {
  std::unique_ptr<TestWorld> w;
  Steps* s = MakeWorld(w);
  s->Invoke("Ping", 1.0f);
  EXPECT_TRUE(s->IsInvoking("Ping"));
  w->Seconds(0.9);
  EXPECT_TRUE(s->log.empty());
  w->Seconds(0.2);
  ASSERT_EQ(s->log.size(), 1u);
  EXPECT_FALSE(s->IsInvoking("Ping"));
  s->InvokeRepeating("Ping", 0.5f, 0.5f);
  // Calls fall at 0.5, 1.0 and 1.5 s, which adds three to the one already logged.
  w->Seconds(1.6);
  EXPECT_EQ(s->log.size(), 4u);
  s->CancelInvoke("Ping");
  w->Seconds(2);
  EXPECT_EQ(s->log.size(), 4u);
}

TEST(Routine, ARoutineThatStopsItsOwnObjectEndsCleanly) {
  struct SelfStopper : Component {
    int resumed = 0;
    Routine Run() {
      co_await NextFrame();
      // Stops the routine while it is running: the code carries on to its next wait, so the
      // counter reaches 1, and is never resumed from there.
      gameObject().SetActive(false);
      ++resumed;
      co_await NextFrame();
      ++resumed;
    }
  };
  SelfStopper* s = nullptr;
  TestWorld w([&](Scene& sc) { s = sc.CreateObject("s")->AddComponent<SelfStopper>(); });
  s->StartCoroutine(s->Run());
  w.Frames(5);
  EXPECT_EQ(s->resumed, 1);
}
