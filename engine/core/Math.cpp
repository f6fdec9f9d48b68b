/*
 * Implements the vector, quaternion and scalar helpers on top of glm. Angles cross the interface
 * in degrees and become radians only around the trigonometry. Nothing is stored here: SmoothDamp's
 * velocity lives with the caller, who must pass the same variable back on each step.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace Vec3 {
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Normalized(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0;
  // Rounding can push the ratio slightly past 1, where acos gives NaN.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // Forward to right about up: the cross product is (0, 1, 0), its dot with the axis is 1, so the
  // result is +90.
  return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}
Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis));
}
Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }
Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sx = -m[2][1];
  sx = Mathf::Clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Near a pitch of 90 degrees, yaw and roll turn about the same axis and can't be told apart.
  // Roll is then set to 0 and yaw takes the whole turn: Euler(90, 50, 20) comes back as about (90,
  // 30, 0).
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) { return Mathf::Repeat(deg, 360.f); };
  return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalized(forward);
  if (Vec3::SqrMagnitude(f) < 1e-10f) return identity;
  Vector3 r = Vec3::Cross(up, f);
  // With up parallel to forward the cross product vanishes, so another axis that can't be parallel
  // to f stands in for up.
  if (Vec3::SqrMagnitude(r) < 1e-10f) r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
  r = Vec3::Normalized(r);
  Vector3 u = Vec3::Cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}
float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. The cut-off below makes differences
  // under about 0.16 degrees count as 0, and RotateTowards then returns its target.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // For 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 f = Vec3::Normalized(from), t = Vec3::Normalized(to);
  float d = Vec3::Dot(f, t);
  if (d > 0.999999f) return identity;
  if (d < -0.999999f) {
    // Opposite vectors have no unique axis. Any perpendicular one will do: the one from right, or
    // from up when f itself lies along X.
    Vector3 axis = Vec3::Cross(Vec3::right, f);
    if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::up, f);
    return glm::angleAxis(Mathf::PI, Vec3::Normalized(axis));
  }
  Vector3 axis = Vec3::Cross(f, t);
  // s is twice the cosine of the half angle, which gives the quaternion without trigonometry. For
  // perpendicular vectors d is 0, s is 1.414 and w is 0.707.
  float s = std::sqrt((1 + d) * 2);
  return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}
}  // namespace Quat

namespace Mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float c, float t, float d) {
  if (std::fabs(t - c) <= d) return t;
  return c + Sign(t - c) * d;
}
float Repeat(float t, float length) {
  // floor rounds downward, so negative input wraps too: -30 with length 360 gives 330. The clamp
  // absorbs rounding error.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
  if (d > 180.f) d -= 360.f;
  return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of exp(-x), the decay of a critically damped spring.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance to the target limits the speed; the target is shifted to match, and the
  // real one stays in original.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Both tests agree when the step has passed the target: from 0 towards 10, an out of 10.2 is set
  // to 10 and the velocity to 0.
  if ((original - current > 0.f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0.f;
  }
  return out;
}
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace Mathf

}  // namespace engine
