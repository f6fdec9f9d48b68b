#pragma once
// A state's motion that blends clips by one or two float parameters. Children play in step
// (one normalized time for all), so the tree's length is the weighted mean of theirs.
// 1D: weights interpolate between the two children whose thresholds bracket the value.
// 2D: gradient-band interpolation over the children's positions (cartesian), which gives
// exact weights on a child's position and a smooth blend between them.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class BlendTreeType { Simple1D, Freeform2D };

struct BlendTreeChild {
  std::shared_ptr<const AnimationClip> clip;
  float threshold = 0;     // 1D
  Vector2 position{0, 0};  // 2D
  float timeScale = 1;     // > 0
  int clipIndex = -1;      // the controller's index of `clip`, set when it is finalized
};

struct BlendTree {
  BlendTreeType type = BlendTreeType::Simple1D;
  std::string parameter;   // X (or the only one)
  std::string parameterY;  // 2D only
  std::vector<BlendTreeChild> children;
  int parameterIndex = -1;  // set when the controller is finalized
  int parameterYIndex = -1;

  BlendTreeChild& Add1D(std::shared_ptr<const AnimationClip> clip, float threshold);
  BlendTreeChild& Add2D(std::shared_ptr<const AnimationClip> clip, Vector2 position);

  // Fills out[i] (one per child, summing to 1) for the parameter values.
  void Weights(float x, float y, std::span<float> out) const;
};

}  // namespace engine
