/*
 * Builds the tree by recursive halving, with nodes in one flat array that refer to each other by
 * index. Every node covers a contiguous range of entries_, which building reorders, so the
 * caller's order is lost.
 */
#include "engine/physics/StaticBvh.h"

#include <algorithm>

namespace engine::detail {

void StaticBvh::Clear() {
  entries_.clear();
  nodes_.clear();
}

void StaticBvh::Build(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  nodes_.clear();
  if (entries_.empty()) return;
  // Leaves hold one or two entries, so n entries need at most 2n - 1 nodes and the array never
  // regrows during the build.
  nodes_.reserve(entries_.size() * 2);
  nodes_.push_back({});
  BuildNode(0, 0, static_cast<int>(entries_.size()));
}

// Splits at the median of the longest axis of the centres' spread, so the depth stays near
// log2(n), far below the traversal stack.
void StaticBvh::BuildNode(int index, int begin, int end) {
  Vector3 lo(1e30f), hi(-1e30f), clo(1e30f), chi(-1e30f);
  for (int i = begin; i < end; ++i) {
    const QueryShape& s = entries_[i].shape;
    lo = glm::min(lo, s.aabbMin);
    hi = glm::max(hi, s.aabbMax);
    const Vector3 c = (s.aabbMin + s.aabbMax) * 0.5f;
    clo = glm::min(clo, c);
    chi = glm::max(chi, c);
  }
  nodes_[index].lo = lo;
  nodes_[index].hi = hi;
  if (end - begin <= 2) {
    nodes_[index].first = begin;
    nodes_[index].count = end - begin;
    return;
  }
  const Vector3 spread = chi - clo;
  const int axis =
      spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Splitting by count still makes progress when all centres coincide: five entries become 2 and
  // 3.
  const int mid = (begin + end) / 2;
  std::nth_element(entries_.begin() + begin, entries_.begin() + mid, entries_.begin() + end,
                   [axis](const Entry& a, const Entry& b) {
                     return a.shape.aabbMin[axis] + a.shape.aabbMax[axis] <
                            b.shape.aabbMin[axis] + b.shape.aabbMax[axis];
                   });
  // Both children are added before either recursion, so they stay adjacent and storing the left
  // index is enough.
  const int left = static_cast<int>(nodes_.size());
  nodes_[index].first = left;
  nodes_[index].count = 0;
  nodes_.push_back({});
  nodes_.push_back({});
  BuildNode(left, begin, mid);
  BuildNode(left + 1, mid, end);
}

}  // namespace engine::detail
