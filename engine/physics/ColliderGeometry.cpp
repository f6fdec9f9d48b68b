/*
 * Turns a collider component and its transform into a world-space Geometry, from which both the
 * Bullet shape and the query shape are filled. Sizes are baked with the transform's scale, so the
 * results carry no scale of their own and must be measured again when it changes.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::detail {

Geometry Measure(const Collider& c) {
  const Transform& t = c.transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  Geometry g;
  g.kind = c.shape();
  g.rotation = t.rotation();
  Vector3 localCenter(0);
  switch (g.kind) {
    case Collider::Shape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      localCenter = b.center();
      g.half = glm::abs(b.size()) * scale * 0.5f;
      break;
    }
    case Collider::Shape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      localCenter = s.center();
      // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 3, 2)
      // gives 1.5.
      g.radius = std::fabs(s.radius()) * std::max(scale.x, std::max(scale.y, scale.z));
      break;
    }
    case Collider::Shape::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      localCenter = k.center();
      g.axis = k.direction();
      const int u = (g.axis + 1) % 3, v = (g.axis + 2) % 3;
      g.radius = std::fabs(k.radius()) * std::max(scale[u], scale[v]);
      // The height is raised to at least two radii, so halfSegment cannot go negative and a short
      // capsule becomes a sphere.
      const float height = std::max(std::fabs(k.height()) * scale[g.axis], 2 * g.radius);
      g.halfSegment = height * 0.5f - g.radius;
      break;
    }
  }
  // The signed scale is used here, so a mirrored object mirrors its centre offset while its sizes
  // stay positive.
  g.center = t.position() + g.rotation * (localCenter * t.lossyScale());
  return g;
}

std::unique_ptr<btCollisionShape> MakeShape(const Geometry& g) {
  switch (g.kind) {
    case Collider::Shape::Box:
      return std::make_unique<btBoxShape>(Bt(g.half));
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(g.radius);
    case Collider::Shape::Capsule:
      // Bullet wants the length between the cap centres, without the caps.
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfSegment);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfSegment);
      return std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfSegment);
  }
  return nullptr;
}

void FillQuery(const Geometry& g, QueryShape& q) {
  q.kind = g.kind == Collider::Shape::Box      ? QueryShape::Box
           : g.kind == Collider::Shape::Sphere ? QueryShape::Sphere
                                               : QueryShape::Capsule;
  q.center = g.center;
  q.axes = glm::mat3_cast(g.rotation);
  // q and -q are the same rotation, hence the absolute value of w.
  q.axisAligned = std::fabs(std::fabs(g.rotation.w) - 1.0f) < 1e-7f;
  q.half = g.half;
  q.radius = g.radius;
  q.segment = q.axes[g.axis] * g.halfSegment;
  q.ComputeBounds();
}

}  // namespace engine::detail
