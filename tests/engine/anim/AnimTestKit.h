#pragma once
// Small builders for the animation tests: the system installed for one test, clips and
// single-layer controllers, and a probe that counts operations and root-motion calls.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "tests/support/SystemScope.h"

namespace animtest {
using namespace engine;

using AnimationSystemScope = testing_support::SystemScope<AnimationSystem>;

inline std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                           Vector3 rootVelocity = {}) {
  auto c = std::make_shared<AnimationClip>(std::move(name), length, loop);
  c->rootVelocity = rootVelocity;
  return c;
}

// Counts calls of the named operations it registers; records OnAnimatorMove deltas when it
// takes root motion.
class Probe : public Component {
 public:
  void Listen(const std::string& op) {
    RegisterOperation(op, [this, op] { ++calls[op]; });
  }
  std::map<std::string, int> calls;
};

class MoveProbe : public Component, public RootMotionReceiver {
 public:
  void OnAnimatorMove() override {
    ++moves;
    total += GetComponent<Animator>()->deltaPosition();
  }
  int moves = 0;
  Vector3 total{0};
};

}  // namespace animtest
