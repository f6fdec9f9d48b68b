#pragma once
// Evaluates every enabled Animator and Animation once a frame, after routines and before
// LateUpdate, in scaled time, in the order they became enabled. While installed it adds the
// section "animation" to the state dump (what each player is playing).
#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationSystem : public EngineSystem {
 public:
  // What the system evaluates; Animator and Animation register themselves while enabled.
  class Driver {
   public:
    virtual ~Driver() = default;
    virtual void Evaluate(float deltaTime) = 0;
    virtual nlohmann::json Describe() const = 0;  // for the state dump
  };

  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void AfterRoutines() override;
  static nlohmann::json Describe();

  // One pass over every registered driver with `deltaTime` (benchmarks and tools).
  static void EvaluateAll(float deltaTime);
  static void Add(Driver* driver);
  static void Remove(Driver* driver);  // safe during a pass
};

}  // namespace engine
