#pragma once
// A clean engine for one test: a fresh scene run by the real frame loop at a fixed frame time.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace testing_support {

class TestWorld {
 public:
  // Builds the scene "Test" with `build` (inside a build batch, as a real scene load does).
  explicit TestWorld(std::function<void(engine::Scene&)> build = {});
  ~TestWorld();

  engine::Scene& scene() const { return *engine::SceneManager::ActiveScene(); }
  void Frame(double dt = 1.0 / 60.0);
  void Frames(int n, double dt = 1.0 / 60.0);
  void Seconds(double seconds, double dt = 1.0 / 60.0);  // frames of dt covering `seconds`
};

}  // namespace testing_support
