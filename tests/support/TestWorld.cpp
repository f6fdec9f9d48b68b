/*
 * Resets the global runtime and input, boots a scene built by the caller and steps it by a given
 * frame time. The runtime is shared, so only the newest world resets it on destruction.
 */
#include "tests/support/TestWorld.h"

#include <cmath>

#include "engine/core/RoutineScheduler.h"
#include "engine/input/Input.h"

namespace testing_support {
using namespace engine;

namespace {
const TestWorld* newest = nullptr;
}

TestWorld::TestWorld(std::function<void(Scene&)> build) {
  newest = this;
  Runtime::Instance().Reset();
  Input::Reset();
  SceneManager::Register("Test", [build](Scene& s) {
    if (build) build(s);
  });
  Runtime::Instance().Boot("Test");
}

TestWorld::~TestWorld() {
  // A world replaced by a newer one must not tear the newer one down.
  if (newest != this) return;
  newest = nullptr;
  Runtime::Instance().Reset();
}

void TestWorld::Frame(double dt) { Runtime::Instance().Tick(dt); }
void TestWorld::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}
void TestWorld::Seconds(double seconds, double dt) {
  // Part frames round up, 2.5 to 3; the small subtraction keeps a rounding error just above 60
  // from giving 61.
  Frames(static_cast<int>(std::ceil(seconds / dt - 1e-9)), dt);
}

}  // namespace testing_support
