#pragma once
// Scene queries and world settings. Layer masks are bit sets of layers (1 << layer); the
// default takes every layer. Queries see colliders added, bodies moved and movers moved since
// the last step; a static collider's first move shows after the next step (or SyncTransforms),
// when it becomes a mover. They never report a destroyed object, nor a shape the ray starts
// inside. Results stay valid until the end of the frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsDebugDraw;

class Physics {
 public:
  static constexpr int kAllLayers = ~0;

  // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (default true).
  static inline bool queriesHitTriggers = true;

  static void SetGravity(const Vector3& g);  // default (0, -9.81, 0)

  // Pairs of ignored layers never collide nor trigger; layers are 0-31.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);

  // The nearest hit within maxDistance along direction (normalised here).
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first. The out form reuses the caller's storage.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit on the segment from `from` to `to`.
  static bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit,
                       int layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& from, const Vector3& to, int layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere of `radius` swept along direction; hit.distance is how far its centre travelled,
  // hit.point the touching point. Shapes the sphere overlaps at the start are not reported.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         int layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere (each once).
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Brings moved transforms into the world now instead of at the next step.
  static void SyncTransforms();
  // Draws every collider's outline (triggers in another colour).
  static void DebugDraw(PhysicsDebugDraw& draw);
};

}  // namespace engine
