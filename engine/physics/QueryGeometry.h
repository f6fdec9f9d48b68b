#pragma once
// Exact ray, swept-sphere and overlap tests against one collider shape in world space, used by
// the scene queries (internal to the physics module). A swept sphere is a ray against the
// shape grown by the sphere's radius.
#include <algorithm>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"

namespace engine::detail {

struct QueryShape {
  enum Kind : unsigned char { Box, Sphere, Capsule };
  Kind kind = Box;
  bool axisAligned = true;
  Vector3 center{0};
  glm::mat3 axes{1};   // columns: the shape's local axes in world space
  Vector3 half{0};     // box half extents
  float radius = 0;    // sphere, capsule
  Vector3 segment{0};  // capsule: from the centre to one cap centre
  Vector3 aabbMin{0}, aabbMax{0};

  void ComputeBounds();
};

// A ray from `o` along unit `d`, with `invD` = 1 / d per axis.
struct Ray {
  Vector3 o, d, invD;
  Ray(const Vector3& origin, const Vector3& dir);
};

// Entry distance of the ray into the box [lo, hi] if it is at most tMax; a ray starting
// inside enters at 0. Inline: a cast tries it on every mover.
inline bool RayAabb(const Ray& r, const Vector3& lo, const Vector3& hi, float tMax, float& tEnter) {
  const Vector3 t0 = (lo - r.o) * r.invD, t1 = (hi - r.o) * r.invD;
  const Vector3 tmin = glm::min(t0, t1), tmax = glm::max(t0, t1);
  const float enter = std::max(std::max(tmin.x, tmin.y), std::max(tmin.z, 0.0f));
  const float exit = std::min(std::min(tmax.x, tmax.y), std::min(tmax.z, tMax));
  tEnter = enter;
  return enter <= exit;
}

// Nearest t in [0, tMax] where the ray (radius 0) or the swept sphere first touches the shape,
// and the shape's outward normal there. Starting inside or touching gives no hit.
bool CastShape(const QueryShape& s, const Ray& r, float radius, float tMax, float& t,
               Vector3& normal);

bool SphereOverlapsShape(const QueryShape& s, const Vector3& c, float radius);

}  // namespace engine::detail
