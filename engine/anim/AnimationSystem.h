#pragma once
// Evaluates every enabled Animator and Animation once a frame, after routines and before
// LateUpdate, in scaled time, in the order they became enabled.
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationSystem : public EngineSystem {
 public:
  // What the system evaluates; Animator and Animation register themselves while enabled.
  class Driver {
   public:
    virtual ~Driver() = default;
    virtual void Evaluate(float deltaTime) = 0;
  };

  void AfterRoutines() override;

  // One pass over every registered driver with `deltaTime` (benchmarks and tools).
  static void EvaluateAll(float deltaTime);
  static void Add(Driver* driver);
  static void Remove(Driver* driver);  // safe during a pass
  static size_t count();
};

}  // namespace engine
