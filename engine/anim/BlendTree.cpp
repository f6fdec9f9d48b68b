/*
 * Stores the children of a blend and turns one or two parameter values into a weight per child.
 * Weights reads the children afresh on each call, so they may be added in any order. The 1D branch
 * shares the weight between at most two children, while the 2D branch may spread it over several
 * and then normalizes.
 */
#include "engine/anim/BlendTree.h"

#include <algorithm>

namespace engine {

BlendTreeChild& BlendTree::Add1D(std::shared_ptr<const AnimationClip> clip, float threshold) {
  // The returned reference points into the vector, so a later add can invalidate it.
  children.push_back(BlendTreeChild{std::move(clip), threshold});
  return children.back();
}

BlendTreeChild& BlendTree::Add2D(std::shared_ptr<const AnimationClip> clip, Vector2 position) {
  children.push_back(BlendTreeChild{std::move(clip), 0, position});
  return children.back();
}

void BlendTree::Weights(float x, float y, std::span<float> out) const {
  const size_t n = children.size();
  // `out` needs at least one entry per child; entries beyond that end up 0.
  std::fill(out.begin(), out.end(), 0.f);
  if (n == 0) return;
  if (n == 1) {
    out[0] = 1;
    return;
  }
  if (type == BlendTreeType::Simple1D) {
    // Children need not be sorted: find the nearest threshold below and above x.
    int lo = -1, hi = -1;
    for (size_t i = 0; i < n; ++i) {
      float t = children[i].threshold;
      if (t <= x && (lo < 0 || t > children[static_cast<size_t>(lo)].threshold))
        lo = static_cast<int>(i);
      if (t >= x && (hi < 0 || t < children[static_cast<size_t>(hi)].threshold))
        hi = static_cast<int>(i);
    }
    // Outside the threshold range one side is missing, so the end child takes the full weight.
    if (lo < 0) lo = hi;
    if (hi < 0) hi = lo;
    if (lo == hi) {
      out[static_cast<size_t>(lo)] = 1;
      return;
    }
    float a = children[static_cast<size_t>(lo)].threshold;
    float b = children[static_cast<size_t>(hi)].threshold;
    // Here a < x < b, so the division is nonzero. Thresholds 2 and 6 with x = 3 give f = 0.25,
    // hence weights 0.75 and 0.25.
    float f = (x - a) / (b - a);
    out[static_cast<size_t>(lo)] = 1 - f;
    out[static_cast<size_t>(hi)] = f;
    return;
  }
  const Vector2 p{x, y};
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 pi = children[i].position;
    float w = 1;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      const Vector2 d = children[j].position - pi;
      float len2 = glm::dot(d, d);
      if (len2 <= 1e-12f) continue;
      // Each other child lowers w from 1 at this child's point to 0 at its own, and the tightest
      // limit wins.
      w = std::min(w, 1 - glm::dot(p - pi, d) / len2);
    }
    out[i] = std::max(w, 0.f);
    sum += out[i];
  }
  if (sum > 0) {
    for (size_t i = 0; i < n; ++i) out[i] /= sum;
  } else {
    // Outside every band (cannot happen with two or more distinct points); take the nearest.
    size_t best = 0;
    for (size_t i = 1; i < n; ++i)
      if (glm::distance(children[i].position, p) < glm::distance(children[best].position, p))
        best = i;
    out[best] = 1;
  }
}

}  // namespace engine
