/*
 * Gives game code a static front to the one PhysicsWorld. The calls resolve the trigger setting,
 * and the shorter overloads funnel into the fuller ones, which reach the world's Cast, CastAll or
 * Overlap. No state is held here apart from the global trigger flag that HitsTriggers reads at
 * each call, so changing it affects the next UseGlobal query at once.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& W() {
  return PhysicsWorld::Instance();
}
// An explicit Collide ignores the global flag, UseGlobal follows it, and any other value leaves
// triggers out.
bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}
}  // namespace

void Physics::SetGravity(const Vector3& g) {
  W().SetGravity(btVector3(g.x, g.y, g.z));
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  W().SetIgnore(a, b, ignore);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // A ray is a sphere cast of radius 0, so both share one path through the world.
  return W().Cast(origin, direction, 0, maxDistance, layerMask, HitsTriggers(triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  // This form allocates a new vector for each call; the one it calls fills a vector the caller can
  // keep.
  RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
  return out;
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers) {
  return W().CastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), out);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  const Vector3 d = to - from;
  // The length of d limits the cast, and Cast normalises d itself. When both ends coincide the
  // length is 0 and Cast returns false.
  return Raycast(from, d, hit, glm::length(d), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, int layerMask,
                       QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(from, to, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return W().Cast(origin, direction, radius, maxDistance, layerMask, HitsTriggers(triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           int layerMask, QueryTriggerInteraction triggers) {
  return W().Overlap(center, radius, layerMask, HitsTriggers(triggers), out);
}

void Physics::SyncTransforms() {
  W().SyncTransforms();
}
void Physics::DebugDraw(PhysicsDebugDraw& draw) {
  W().DebugDraw(draw);
}

}  // namespace engine
