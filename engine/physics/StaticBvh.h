#pragma once
// A bounding-volume tree over the static colliders' query shapes (internal to the physics
// module). Built once when the static set changes; rays and swept spheres visit the boxes
// nearest first and stop as soon as no closer hit is possible.
#include <cstdint>
#include <vector>

#include "engine/physics/QueryGeometry.h"

namespace engine::detail {

struct ColliderRecord;

class StaticBvh {
 public:
  struct Entry {
    QueryShape shape;
    ColliderRecord* owner;
    int layer;
    bool trigger;
  };

  void Build(std::vector<Entry> entries);
  void Clear();
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>& entries() { return entries_; }

  // Calls visit(entry, tEnterOfItsBox) for entries whose grown box the ray enters before
  // `limit()`; `limit` is re-read after each call so closest-hit searches can shrink it.
  template <typename Visit, typename Limit>
  void Cast(const Ray& r, float radius, Visit&& visit, Limit&& limit) const;

  // Calls visit(entry) for entries whose box touches the given box.
  template <typename Visit>
  void Overlap(const Vector3& lo, const Vector3& hi, Visit&& visit) const;

 private:
  struct Node {
    Vector3 lo, hi;
    int32_t first;  // leaf: first entry; inner: index of the left child (right = first + 1)
    int32_t count;  // entries in a leaf, 0 for an inner node
  };
  void BuildNode(int index, int begin, int end);

  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
};

template <typename Visit, typename Limit>
void StaticBvh::Cast(const Ray& r, float radius, Visit&& visit, Limit&& limit) const {
  if (nodes_.empty()) return;
  struct Item {
    int node;
    float t;
  };
  Item stack[64];
  int top = 0;
  const Vector3 grow(radius);
  float t;
  if (!RayAabb(r, nodes_[0].lo - grow, nodes_[0].hi + grow, limit(), t)) return;
  stack[top++] = {0, t};
  while (top > 0) {
    const Item it = stack[--top];
    if (it.t > limit()) continue;
    const Node& n = nodes_[it.node];
    if (n.count > 0) {
      for (int i = n.first; i < n.first + n.count; ++i) {
        const Entry& e = entries_[i];
        if (RayAabb(r, e.shape.aabbMin - grow, e.shape.aabbMax + grow, limit(), t)) visit(e, t);
      }
      continue;
    }
    float t0, t1;
    const Node& a = nodes_[n.first];
    const Node& b = nodes_[n.first + 1];
    const float lim = limit();
    const bool hitA = RayAabb(r, a.lo - grow, a.hi + grow, lim, t0);
    const bool hitB = RayAabb(r, b.lo - grow, b.hi + grow, lim, t1);
    if (hitA && hitB && top < 63) {
      if (t0 <= t1) {
        stack[top++] = {n.first + 1, t1};
        stack[top++] = {n.first, t0};
      } else {
        stack[top++] = {n.first, t0};
        stack[top++] = {n.first + 1, t1};
      }
    } else if (hitA) {
      stack[top++] = {n.first, t0};
    } else if (hitB) {
      stack[top++] = {n.first + 1, t1};
    }
  }
}

template <typename Visit>
void StaticBvh::Overlap(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
  if (nodes_.empty()) return;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    if (glm::any(glm::lessThan(n.hi, lo)) || glm::any(glm::greaterThan(n.lo, hi))) continue;
    if (n.count > 0) {
      for (int i = n.first; i < n.first + n.count; ++i) visit(entries_[i]);
    } else if (top < 62) {
      stack[top++] = n.first;
      stack[top++] = n.first + 1;
    }
  }
}

}  // namespace engine::detail
