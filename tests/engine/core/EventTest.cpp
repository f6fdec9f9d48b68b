/*
 * Checks how an event keeps its handler list: pairing of adds and removes, changes made while a
 * raise is running, and handlers whose component has been destroyed. The tests share one static
 * event, so the fixture empties it around each of them. Listeners write down the arguments they
 * receive, which shows both who was called and how often.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
class Publisher {
 public:
  using EnemyDied = Delegate<int>;
  static inline Event<EnemyDied> EnemyKilled;
};

class Listener : public Component {
 public:
  std::vector<int> got;
  void OnKill(int n) { got.push_back(n); }
  // Stores the negated value, so one list tells which of the two handlers ran.
  void OnOther(int n) { got.push_back(-n); }
};

int freeCalls = 0;
void FreeHandler(int) { ++freeCalls; }

// Handlers may point at listeners on a test's stack, so the event is cleared afterwards as well as
// before; otherwise a later raise could reach a dead target.
struct EventFixture : testing::Test {
  void SetUp() override { Publisher::EnemyKilled.Clear(); }
  void TearDown() override { Publisher::EnemyKilled.Clear(); }
};
}  // namespace

using EventTest = EventFixture;

TEST_F(EventTest, AddAndRemovePairByTargetAndFunctionWithDuplicatesCounted) {
  Listener a, b;
  auto& e = Publisher::EnemyKilled;
  EXPECT_FALSE(e.Raise(1));  // nobody listens: nothing happens
  e.Add({&a, &Listener::OnKill});
  e.Add({&a, &Listener::OnKill});
  e.Add({&a, &Listener::OnOther});
  e.Add({&b, &Listener::OnKill});
  e.Add(&FreeHandler);
  EXPECT_EQ(e.Count(), 5);
  e.Remove({&a, &Listener::OnKill});
  e.Remove({&b, &Listener::OnOther});  // never added: no effect
  e.Remove(&FreeHandler);
  // Five were added; one of a's two OnKill entries and the free function went, which leaves OnKill
  // and OnOther on a and OnKill on b.
  EXPECT_EQ(e.Count(), 3);
  EXPECT_TRUE(e.Raise(7));
  EXPECT_EQ(a.got, (std::vector<int>{7, -7}));
  EXPECT_EQ(b.got, (std::vector<int>{7}));
  EXPECT_EQ(freeCalls, 0);
}

TEST_F(EventTest, HandlersMayAddAndRemoveDuringARaise) {
  Listener b, late;
  auto& e = Publisher::EnemyKilled;
  struct Remover {
    Listener* victim;
    void Remove(int) { Publisher::EnemyKilled.Remove({victim, &Listener::OnKill}); }
  } remover{&b};
  e.Add({&remover, &Remover::Remove});  // removes b's handler before b is reached
  e.Add({&b, &Listener::OnKill});
  struct Adder {
    Listener* late;
    void Add(int) { Publisher::EnemyKilled.Add({late, &Listener::OnKill}); }
  } adder{&late};
  e.Add({&adder, &Adder::Add});
  e.Raise(1);
  EXPECT_TRUE(b.got.empty());
  EXPECT_TRUE(late.got.empty());  // added during the raise: called from the next one on
  e.Raise(2);
  // The second raise adds the handler once more, but only the entry from the first raise is
  // called, hence a single 2.
  EXPECT_EQ(late.got, (std::vector<int>{2}));
}

TEST_F(EventTest, AHandlerLeftBehindByADestroyedComponentIsSkippedAndReported) {
  // Static, so the lambda can count without a capture.
  static int reports = 0;
  auto previous = EventDiagnostics::onStaleHandler;
  EventDiagnostics::onStaleHandler = [] { ++reports; };
  Listener* doomed = nullptr;
  Listener* alive = nullptr;
  {
    TestWorld w([&](Scene& s) {
      doomed = s.CreateObject("doomed")->AddComponent<Listener>();
      alive = s.CreateObject("alive")->AddComponent<Listener>();
    });
    Publisher::EnemyKilled.Add({doomed, &Listener::OnKill});
    Publisher::EnemyKilled.Add({alive, &Listener::OnKill});
    Destroy(&doomed->gameObject());
    w.Frame();
    Publisher::EnemyKilled.Raise(3);
    Publisher::EnemyKilled.Raise(4);
    EXPECT_EQ(alive->got, (std::vector<int>{3, 4}));
  }
  EXPECT_EQ(reports, 1);  // reported once, then dropped
  // The first raise dropped the stale entry, so the second had nothing to report; the one left
  // belongs to the other listener.
  EXPECT_EQ(Publisher::EnemyKilled.Count(), 1);
  EventDiagnostics::onStaleHandler = previous;
}
