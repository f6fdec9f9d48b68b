// Scene queries (rays, swept spheres, overlaps) and debug drawing, answered from the colliders'
// query shapes: the static tree plus the movers (see PhysicsWorld.h for why not through Bullet).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsDebugDraw.h"

namespace engine {
using detail::ColliderRecord;
using detail::QueryShape;

// Stamps queryVersion and leaves poseVersion alone: SyncPoses compares the latter to learn that
// Bullet's object still has to be moved.
void PhysicsWorld::RefreshQueryShape(ColliderRecord& r) {
  detail::FillQuery(detail::Measure(*r.collider), r.query);
  r.queryVersion = r.transform->poseVersion();
}

void PhysicsWorld::MeasureQuery(const Collider& c, QueryShape& out) {
  detail::FillQuery(detail::Measure(c), out);
}

void PhysicsWorld::PrepareQueries() {
  // Read before Flush, which clears the flag. Flush in turn has to run before the tree is built,
  // because rebuilding colliders changes statics_ and can set staticsDirty_.
  const bool restructured = structureDirty_;
  Flush();
  if (staticsDirty_) {
    staticsDirty_ = false;
    std::vector<detail::StaticBvh::Entry> entries;
    entries.reserve(statics_.size());
    // The layer comes from the watch, which SyncPoses updates, whereas movers have theirs read
    // live in each query.
    for (const StaticWatch& w : statics_)
      entries.push_back({w.record->query, w.record, w.layer, w.record->collider->isTrigger()});
    bvh_.Build(std::move(entries));
  }
  // Queries come in runs (a soldier's sweeps, the bot's sight lines) with nothing moved between.
  if (!restructured && preparedPoses_ == Transform::anyPoseVersion() &&
      preparedMovers_ == moving_.size())
    return;
  for (ColliderRecord* r : moving_)
    if (r->transform->poseVersion() != r->queryVersion) RefreshQueryShape(*r);
  preparedPoses_ = Transform::anyPoseVersion();
  // The count is compared as well as the pose counter: SyncPoses can turn a static into a mover
  // after the counter was recorded, and its old query shape would otherwise be kept.
  preparedMovers_ = moving_.size();
}

// The order matters: Flush creates the objects, SyncPoses places them and may turn a moved static
// into a mover, and PrepareQueries then rebuilds the tree without it. Queries alone do not run
// SyncPoses, so a static moved by its transform is still found at its old place until this, a step
// or a rebuild.
void PhysicsWorld::SyncTransforms() {
  Flush();
  SyncPoses();
  PrepareQueries();
}

namespace {
// The distance t is that of the sphere's centre, so the touching point lies one radius back along
// the normal. A sphere of radius 0.5 cast down from y = 3 onto a floor at y = 0 has t = 2.5, its
// centre at 0.5 and the point at 0.
void FillHit(ColliderRecord& r, const detail::Ray& ray, float radius, float t, const Vector3& n,
             RaycastHit& hit) {
  hit.distance = t;
  hit.normal = n;
  hit.point = ray.o + ray.d * t - n * radius;
  hit.collider = r.collider;
  hit.gameObject = &r.collider->gameObject();
  hit.rigidbody = r.attached;
  hit.transform = &r.collider->transform();
}

// Mask 5 admits layers 0 and 2. The unsigned shift and the & 31 keep it well defined for bit 31
// and for layers out of range.
bool LayerIn(int mask, int layer) {
  return (static_cast<unsigned>(mask) >> (layer & 31)) & 1u;
}
}  // namespace

// Finds the nearest hit, first in the static tree and then among the movers. Both share best,
// which shrinks with each accepted hit, so later candidates have to beat it. The hit is left
// untouched when nothing is found.
bool PhysicsWorld::Cast(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                        int mask, bool triggers, RaycastHit& hit) {
  const float len = glm::length(dir);
  // Written as negated comparisons so that NaN is rejected together with zero directions and
  // negative sizes.
  if (!(len > 1e-12f) || !(maxDistance >= 0) || !(radius >= 0)) return false;
  PrepareQueries();
  // The direction is normalised so that t is a world distance, whatever length the caller passed.
  const detail::Ray ray(origin, dir / len);
  float best = std::min(maxDistance, Mathf::Infinity);
  ColliderRecord* found = nullptr;
  Vector3 normal(0);
  float t;
  Vector3 n;
  bvh_.Cast(
      ray, radius,
      [&](const detail::StaticBvh::Entry& e, float) {
        if (!LayerIn(mask, e.layer) || (e.trigger && !triggers)) return;
        if (!detail::CastShape(e.shape, ray, radius, best, t, n)) return;
        // Tested before best shrinks, or a destroyed object would hide what lies behind it.
        if (e.owner->collider->gameObject().IsDestroyed()) return;
        best = t;
        normal = n;
        found = e.owner;
      },
      [&] { return best; });
  const Vector3 grow(radius);
  for (ColliderRecord* r : moving_) {
    if (r->trigger && !triggers) continue;
    float enter;
    // A sphere swept against a box is bounded by a ray against the box grown by the radius. This
    // is only a cheap rejection, since the grown box is too large at its corners; CastShape
    // decides.
    if (!detail::RayAabb(ray, r->query.aabbMin - grow, r->query.aabbMax + grow, best, enter))
      continue;
    const GameObject& go = r->collider->gameObject();
    if (!LayerIn(mask, go.layer())) continue;
    if (go.IsDestroyed() || !detail::CastShape(r->query, ray, radius, best, t, n)) continue;
    best = t;
    normal = n;
    found = r;
  }
  if (!found) return false;
  FillHit(*found, ray, radius, best, normal, hit);
  return true;
}

// Unlike in Cast the limit stays fixed, so a near hit does not cut off those behind it. Rejected
// input still empties out.
int PhysicsWorld::CastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                          bool triggers, std::vector<RaycastHit>& out) {
  out.clear();
  const float len = glm::length(dir);
  if (!(len > 1e-12f) || !(maxDistance >= 0)) return 0;
  PrepareQueries();
  const detail::Ray ray(origin, dir / len);
  const float limit = std::min(maxDistance, Mathf::Infinity);
  float t;
  Vector3 n;
  auto consider = [&](ColliderRecord& r, const QueryShape& s, int layer, bool trigger) {
    if (!LayerIn(mask, layer) || (trigger && !triggers)) return;
    if (!detail::CastShape(s, ray, 0, limit, t, n)) return;
    if (r.collider->gameObject().IsDestroyed()) return;
    RaycastHit h;
    FillHit(r, ray, 0, t, n, h);
    out.push_back(h);
  };
  bvh_.Cast(
      ray, 0,
      [&](const detail::StaticBvh::Entry& e, float) {
        consider(*e.owner, e.shape, e.layer, e.trigger);
      },
      [&] { return limit; });
  for (ColliderRecord* r : moving_)
    consider(*r, r->query, r->collider->gameObject().layer(), r->trigger);
  // Needed because movers are appended after the statics regardless of distance. Hits at equal
  // distance come in no particular order.
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(out.size());
}

// A radius of 0 is accepted. The tree only narrows by the sphere's bounding box, the exact test
// follows in consider, and the results are not sorted by distance.
int PhysicsWorld::Overlap(const Vector3& center, float radius, int mask, bool triggers,
                          std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0)) return 0;
  PrepareQueries();
  auto consider = [&](ColliderRecord& r, const QueryShape& s, int layer, bool trigger) {
    if (!LayerIn(mask, layer) || (trigger && !triggers)) return;
    if (r.collider->gameObject().IsDestroyed()) return;
    if (detail::SphereOverlapsShape(s, center, radius)) out.push_back(r.collider);
  };
  const Vector3 grow(radius);
  bvh_.Overlap(center - grow, center + grow, [&](const detail::StaticBvh::Entry& e) {
    consider(*e.owner, e.shape, e.layer, e.trigger);
  });
  for (ColliderRecord* r : moving_)
    consider(*r, r->query, r->collider->gameObject().layer(), r->trigger);
  return static_cast<int>(out.size());
}

// ---- debug drawing --------------------------------------------------------------------------

void PhysicsWorld::DebugDraw(PhysicsDebugDraw& draw) {
  // Brings the query shapes up to date first, so the lines show what the queries test.
  PrepareQueries();
  const Color solid{0.2f, 1, 0.2f, 1}, trigger{1, 0.8f, 0.1f, 1};
  auto circle = [&](const Vector3& c, const Vector3& u, const Vector3& v, float r, Color col) {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
      // Each of the 16 chords spans 22.5 degrees, and the last ends at a full turn, closing the
      // circle.
      const float a0 = 2 * Mathf::PI * i / kSegments, a1 = 2 * Mathf::PI * (i + 1) / kSegments;
      draw.DrawLine(c + (u * std::cos(a0) + v * std::sin(a0)) * r,
                    c + (u * std::cos(a1) + v * std::sin(a1)) * r, col);
    }
  };
  for (auto& rp : colliders_) {
    const QueryShape& s = rp->query;
    const Color col = rp->collider->isTrigger() ? trigger : solid;
    switch (s.kind) {
      case QueryShape::Box:
        for (int e = 0; e < 12; ++e) {
          // Edge e runs along axis e / 4 at one of four corners across the other two axes.
          const int axis = e / 4, u = (axis + 1) % 3, v = (axis + 2) % 3;
          Vector3 p(0);
          // The two low bits of e choose the signs, so four successive values visit four different
          // corners. For e = 6 the axis is y, u is z at its negative side and v is x at its
          // positive side.
          p[u] = e & 1 ? s.half[u] : -s.half[u];
          p[v] = e & 2 ? s.half[v] : -s.half[v];
          Vector3 q = p;
          p[axis] = -s.half[axis];
          q[axis] = s.half[axis];
          draw.DrawLine(s.center + s.axes * p, s.center + s.axes * q, col);
        }
        break;
      case QueryShape::Sphere:
        for (int a = 0; a < 3; ++a)
          circle(s.center, s.axes[(a + 1) % 3], s.axes[(a + 2) % 3], s.radius, col);
        break;
      case QueryShape::Capsule: {
        const Vector3 along = Vec3::Normalized(s.segment);
        // The helper axis must not be parallel to the capsule, as the cross product would vanish.
        // An upright capsule therefore uses right instead of up.
        Vector3 u =
            Vec3::Normalized(glm::cross(along, std::fabs(along.y) < 0.9f ? Vec3::up : Vec3::right));
        Vector3 v = glm::cross(along, u);
        // The segment is half the core line, so centre plus and minus it are the cap centres. A
        // segment of (0, 0.5, 0) with radius 0.5 makes a capsule 2 high, though the round caps are
        // not drawn.
        for (float end : {-1.0f, 1.0f}) circle(s.center + s.segment * end, u, v, s.radius, col);
        for (const Vector3& side : {u, -u, v, -v})
          draw.DrawLine(s.center - s.segment + side * s.radius,
                        s.center + s.segment + side * s.radius, col);
        break;
      }
    }
  }
}

}  // namespace engine
