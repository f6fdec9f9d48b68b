/*
 * Answers when a moving ray or sphere first meets a box, sphere or capsule, and whether a resting
 * sphere overlaps one. CastShape picks the test by kind: spheres and capsules just add the
 * caster's radius to their own, while a box goes through a slab test on an enlarged box and, near
 * its edges, falls back on the capsule test. The ray direction must have unit length, since the
 * quadratics leave out its square and t is used as a distance. Outputs are written only on a hit.
 */
#include "engine/physics/QueryGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kHuge = 1e30f;

// Ray against the capsule from a to b of radius ra; entry t in [0, tMax], normal outward.
bool RayCapsule(const Vector3& ro, const Vector3& rd, const Vector3& a, const Vector3& b, float ra,
                float tMax, float& tOut, Vector3& nOut) {
  const Vector3 ba = b - a, oa = ro - a;
  const float baba = glm::dot(ba, ba);
  // Starting inside gives no hit.
  {
    // A capsule whose ends coincide has baba 0; h then stays 0, which avoids the division and
    // treats it as a sphere around a.
    float h = baba > 0 ? std::clamp(glm::dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
    Vector3 q = oa - ba * h;
    if (glm::dot(q, q) < ra * ra) return false;
  }
  float best = kHuge;
  const float bard = glm::dot(ba, rd), baoa = glm::dot(ba, oa);
  const float aa = baba - bard * bard;
  // aa is baba times the squared sine of the angle between ray and axis. Near zero the ray runs
  // along the axis, so dividing by aa would be unstable, and a cap is what it meets first anyway.
  if (baba > 0 && aa > 1e-9f * baba) {
    const float rdoa = glm::dot(rd, oa), oaoa = glm::dot(oa, oa);
    const float bb = baba * rdoa - baoa * bard;
    const float cc = baba * oaoa - baoa * baoa - ra * ra * baba;
    const float h = bb * bb - aa * cc;
    if (h >= 0) {
      // The smaller root is the entry into the endless cylinder. With a = (0,0,0), b = (0,4,0), ra
      // = 1 and a ray from (-3,2,0) along +x, aa = 16, bb = -48, cc = 128 and h = 256, so t = (48
      // - 16) / 16 = 2.
      const float t = (-bb - std::sqrt(h)) / aa;
      const float y = baoa + t * bard;
      // y is the position along the axis scaled by baba, so 0 to baba is the stretch between the
      // cap centres. Outside it the cylinder root is no real contact and the caps decide.
      if (y > 0 && y < baba && t >= 0) best = t;
    }
  }
  if (best == kHuge) {
    // The caps: spheres at both ends.
    for (const Vector3* c : {&a, &b}) {
      const Vector3 oc = ro - *c;
      const float bq = glm::dot(rd, oc), cq = glm::dot(oc, oc) - ra * ra;
      const float h = bq * bq - cq;
      if (h < 0) continue;
      const float t = -bq - std::sqrt(h);
      if (t >= 0 && t < best) best = t;
    }
  }
  // A miss leaves best at kHuge, so this one test rejects it too, provided tMax is smaller than
  // kHuge.
  if (best > tMax) return false;
  tOut = best;
  const Vector3 p = ro + rd * best;
  // The normal points from the nearest point of the axis segment to the contact, which covers both
  // side and caps.
  const float h = baba > 0 ? std::clamp(glm::dot(p - a, ba) / baba, 0.0f, 1.0f) : 0.0f;
  nOut = Vec3::Normalized(p - (a + ba * h));
  return true;
}

bool RaySphere(const Vector3& ro, const Vector3& rd, const Vector3& c, float ra, float tMax,
               float& tOut, Vector3& nOut) {
  const Vector3 oc = ro - c;
  const float cq = glm::dot(oc, oc) - ra * ra;
  if (cq < 0) return false;
  const float bq = glm::dot(rd, oc);
  const float h = bq * bq - cq;
  if (h < 0) return false;
  // For a unit sphere at the origin and a ray from (-3,0,0) along +x, bq = -3, cq = 8 and h = 1,
  // giving t = 3 - 1 = 2.
  const float t = -bq - std::sqrt(h);
  if (t < 0 || t > tMax) return false;
  tOut = t;
  nOut = Vec3::Normalized(ro + rd * t - c);
  return true;
}

// Slab test in the box's own frame; `lo`/`hi` bounds, local ray o/d.
bool LocalSlab(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float tMax,
               float& tOut, int& axisOut) {
  float tNear = -kHuge, tFar = kHuge;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes never crosses them, so it must already lie between
    // them; dividing by d[i] would blow up.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t0 = (lo[i] - o[i]) * inv, t1 = (hi[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    // The box is entered when the last slab is entered, so the axis with the largest t0 names the
    // face hit. On a tie the lower axis stays.
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0 || tNear > tMax) return false;  // inside, or beyond reach
  tOut = tNear;
  axisOut = axis;
  return true;
}

bool CastBox(const QueryShape& s, const Ray& r, float radius, float tMax, float& tOut,
             Vector3& nOut) {
  Vector3 o, d;
  if (s.axisAligned) {
    o = r.o - s.center;
    d = r.d;
  } else {
    // The axes are orthonormal, so the transpose is the inverse and lengths are kept: t means the
    // same distance in both frames.
    const glm::mat3 inv = glm::transpose(s.axes);
    o = inv * (r.o - s.center);
    d = inv * r.d;
  }
  const Vector3 grow(radius);
  float t;
  int axis;
  if (!LocalSlab(o, d, -s.half - grow, s.half + grow, tMax, t, axis)) return false;
  Vector3 n(0);
  if (radius > 0) {
    // On the grown box, only the face parts are exact; edges and corners are rounded.
    const Vector3 p = o + d * t;
    int outside = 0, count = 0;
    for (int i = 0; i < 3; ++i)
      if (std::fabs(p[i]) > s.half[i]) {
        outside |= 1 << i;
        ++count;
      }
    // Outside on two axes means near an edge, on three near a corner. With half = 1 and radius =
    // 0.5, p = (-1.5, 1.2, 0) sets the bits for x and y, so only the edge along z from (-1,1,-1)
    // to (-1,1,1) is tried.
    if (count >= 2) {
      float best = kHuge;
      Vector3 bestN(0);
      // Corner of the region, then the edges through it that the region touches.
      Vector3 corner;
      for (int i = 0; i < 3; ++i) corner[i] = p[i] < 0 ? -s.half[i] : s.half[i];
      for (int e = 0; e < 3; ++e) {
        if (count == 2 && (outside & (1 << e))) continue;  // the edge runs along a free axis
        Vector3 a = corner, b = corner;
        a[e] = -s.half[e];
        b[e] = s.half[e];
        float te;
        Vector3 ne;
        if (RayCapsule(o, d, a, b, radius, tMax, te, ne) && te < best) {
          best = te;
          bestN = ne;
        }
      }
      // The ray cut the square corner of the grown box but passed the rounded edges.
      if (best == kHuge) return false;
      t = best;
      n = bestN;
    } else {
      // The face entered looks against the travel: moving along +x enters through the -x face.
      n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    }
  } else {
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  }
  tOut = t;
  nOut = s.axisAligned ? n : s.axes * n;
  return true;
}

}  // namespace

void QueryShape::ComputeBounds() {
  Vector3 e;
  switch (kind) {
    case Box:
      if (axisAligned) {
        e = half;
      } else {
        // Each local axis adds its projection onto the world axis. A box with half (2,1,1) turned
        // 45 degrees about z gets e.x = 0.707 * 2 + 0.707 * 1, about 2.12.
        for (int i = 0; i < 3; ++i)
          e[i] = std::fabs(axes[0][i]) * half.x + std::fabs(axes[1][i]) * half.y +
                 std::fabs(axes[2][i]) * half.z;
      }
      break;
    case Sphere:
      e = Vector3(radius);
      break;
    case Capsule:
      e = glm::abs(segment) + Vector3(radius);
      break;
  }
  aabbMin = center - e;
  aabbMax = center + e;
}

Ray::Ray(const Vector3& origin, const Vector3& dir) : o(origin), d(dir) {
  for (int i = 0; i < 3; ++i) invD[i] = dir[i] != 0 ? 1.0f / dir[i] : kHuge;
}

bool CastShape(const QueryShape& s, const Ray& r, float radius, float tMax, float& t,
               Vector3& normal) {
  switch (s.kind) {
    case QueryShape::Box:
      return CastBox(s, r, radius, tMax, t, normal);
    case QueryShape::Sphere:
      return RaySphere(r.o, r.d, s.center, s.radius + radius, tMax, t, normal);
    case QueryShape::Capsule:
      return RayCapsule(r.o, r.d, s.center - s.segment, s.center + s.segment, s.radius + radius,
                        tMax, t, normal);
  }
  return false;
}

bool SphereOverlapsShape(const QueryShape& s, const Vector3& c, float radius) {
  switch (s.kind) {
    case QueryShape::Box: {
      // The axes are used here even when axisAligned is set, so they must agree with that flag, as
      // the default identity does.
      const Vector3 local = glm::transpose(s.axes) * (c - s.center);
      const Vector3 q = glm::clamp(local, -s.half, s.half);
      // q is the box point nearest the sphere's centre, or the centre itself when inside. Squared
      // lengths save a root, and touching counts as overlap.
      return glm::dot(local - q, local - q) <= radius * radius;
    }
    case QueryShape::Sphere: {
      const float rr = s.radius + radius;
      return glm::dot(c - s.center, c - s.center) <= rr * rr;
    }
    case QueryShape::Capsule: {
      const Vector3 a = s.center - s.segment, ba = s.segment * 2.0f;
      const float baba = glm::dot(ba, ba);
      const float h = baba > 0 ? std::clamp(glm::dot(c - a, ba) / baba, 0.0f, 1.0f) : 0.0f;
      const Vector3 q = c - (a + ba * h);
      const float rr = s.radius + radius;
      return glm::dot(q, q) <= rr * rr;
    }
  }
  return false;
}

}  // namespace engine::detail
