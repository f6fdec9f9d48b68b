#pragma once
// The Bullet world behind the physics components (internal to the engine: this header pulls in
// Bullet). Components register while enabled; structural work (shapes, compounds, bodies) is
// done lazily at the next step or query, so builders and callbacks may change things freely.
// Every Bullet object carries a tagged owner (detail::Owner) as its user pointer.
//
// Scene queries (Cast, CastAll, Overlap) do not go through Bullet: they run on our own tree of
// the static colliders' query shapes, beside a list of the moving ones. Bullet places an object
// only when it is built or just before a step (statics never, movers in SyncPoses), so between
// steps its picture lags the transforms; a query must see an object a builder or a script has
// just moved, and each query refreshes the movers' shapes from their transforms' pose versions.
// The shapes are tested exactly (a swept sphere is a ray against the shape grown by its radius),
// and the tree, rebuilt only when the static set changes, visits the nearest boxes first and
// stops once no closer hit is possible, so long rays across the city stay cheap.
// The code is split by concern: PhysicsWorldBodies.cpp (registration, structure, stepping),
// PhysicsWorldContacts.cpp (pairs and callbacks), PhysicsWorldQueries.cpp (queries, debug draw).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticBvh.h"

namespace engine {

class PhysicsDebugDraw;

namespace detail {

struct BodyRecord;

struct Owner {
  enum Kind : unsigned char { ColliderObject, BodyObject };
  explicit Owner(Kind k) : kind(k) {}
  Kind kind;
};

struct ColliderRecord : Owner {
  explicit ColliderRecord(Collider& c)
      : Owner(ColliderObject), collider(&c), transform(&c.transform()) {}
  Collider* collider;
  const Transform* transform;     // the collider's, at hand for the per-step and per-query checks
  Rigidbody* attached = nullptr;  // the body it moves with (triggers on a body too)
  BodyRecord* body = nullptr;     // set when it is a solid part of that body's compound
  int childIndex = -1;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // its own object: statics, triggers, movers
  bool moving = false;                        // follows its transform (own object) or its body
  bool dirty = true;                          // shape or role to be rebuilt
  bool inStatics = false;
  bool trigger = false;  // as when built (a change rebuilds it)
  int layer = 0;
  uint64_t poseVersion = 0;   // of the transform, when the Bullet object was last placed
  uint64_t queryVersion = 0;  // of the transform, when `query` was last computed
  QueryShape query;
};

struct BodyRecord : Owner {
  explicit BodyRecord(Rigidbody& r) : Owner(BodyObject), rb(&r) {}
  Rigidbody* rb;
  std::vector<ColliderRecord*> parts;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> object;
  bool dirty = true;
  uint64_t poseVersion = 0;
  btVector3 preStepVelocity{0, 0, 0};
};

}  // namespace detail

class PhysicsWorld {
 public:
  static PhysicsWorld& Instance();
  ~PhysicsWorld();

  // Registration, from the components' OnEnable / OnDisable and setters.
  void Add(Collider& c);
  void Remove(Collider& c);
  void MarkDirty(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void MarkDirty(Rigidbody& rb);
  void SettingsChanged(Rigidbody& rb);  // drag, gravity, constraints
  // The body's Bullet object, built first when needed; nullptr when it is not in the world.
  btRigidBody* Ready(Rigidbody& rb);

  // Builds what registration and setters left pending (shapes, compounds, bodies).
  void Flush();
  void Step(float dt);
  void Clear();  // drops everything without callbacks (scene unload)

  // Layer matrix.
  void SetIgnore(int a, int b, bool ignore);
  bool Ignored(int a, int b) const { return (ignore_[a & 31] >> (b & 31)) & 1u; }
  void ResetIgnores();

  btVector3 gravity() const { return gravity_; }
  void SetGravity(const btVector3& g);
  // The linear and angular damping Bullet applies for a drag per second at this step length.
  static float DampingFor(float dragPerSecond, float dt);

  // Queries (see Physics.h).
  bool Cast(const Vector3& origin, const Vector3& dir, float radius, float maxDistance, int mask,
            bool triggers, RaycastHit& hit);
  int CastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask, bool triggers,
              std::vector<RaycastHit>& out);
  int Overlap(const Vector3& center, float radius, int mask, bool triggers,
              std::vector<Collider*>& out);
  void SyncTransforms();
  void DebugDraw(PhysicsDebugDraw& draw);

  // The query shape a collider has at its transform's current pose.
  static void MeasureQuery(const Collider& c, detail::QueryShape& out);

  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
  size_t colliderCount() const { return colliders_.size(); }

 private:
  PhysicsWorld();
  Rigidbody* BodyAbove(const Collider& c) const;
  void RebuildCollider(detail::ColliderRecord& r);
  void RebuildBody(detail::BodyRecord& b);
  void DetachCollider(detail::ColliderRecord& r);
  void DestroyBodyObject(detail::BodyRecord& b);
  void ApplySettings(detail::BodyRecord& b);
  void SyncPoses();
  void PlaceMover(detail::ColliderRecord& r);
  void RefreshQueryShape(detail::ColliderRecord& r);
  void PrepareQueries();
  void GatherPairs();
  void DispatchPairs();
  void EndPairsOf(Collider& c);
  void DrainExits();
  bool PairAllowed(const detail::Owner* a, const detail::Owner* b) const;
  friend struct PairFilter;
  friend void NearCallback(btBroadphasePair&, btCollisionDispatcher&, const btDispatcherInfo&);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  btVector3 gravity_{0, -9.81f, 0};
  uint32_t ignore_[32] = {};

  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies_;
  // The registered bodies by their object: a rebuild finds a collider's body with a look-up
  // per ancestor instead of a search of each ancestor's components.
  std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
  std::vector<detail::ColliderRecord*> moving_;  // query shapes refreshed from transforms
  // Own objects that have not moved yet, with what the per-step check compares, kept
  // contiguous so that check stays a few cache lines per static.
  struct StaticWatch {
    const GameObject* object;
    detail::ColliderRecord* record;
    uint64_t poseVersion;
    int layer;
  };
  std::vector<StaticWatch> statics_;
  detail::StaticBvh bvh_;
  bool structureDirty_ = false;
  bool staticsDirty_ = false;
  // What the movers' query shapes were last brought up to (any transform's pose, their count).
  uint64_t preparedPoses_ = 0;
  size_t preparedMovers_ = 0;

  // Overlapping pairs of the last step, sorted by (a, b) with a < b.
  struct Pair {
    Collider* a;
    Collider* b;
    bool trigger;
    int firstContact;
    int contactCount;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct RawContact {
    Collider* a;
    Collider* b;
    bool trigger;
    ContactPoint point;  // normal from b towards a
  };
  struct Event {
    enum Kind : unsigned char { Enter, Stay, Exit } kind;
    Pair pair;
  };
  std::vector<Pair> pairs_, newPairs_;
  std::vector<RawContact> raw_;
  std::vector<ContactPoint> contacts_;  // of pairs_, by Pair::firstContact
  std::vector<Event> events_, pendingExits_;
  void Deliver(const Event& e);
  static void CollectReceivers(Collider& c, std::vector<Component*>& out);
  bool dispatching_ = false;
  std::vector<Component*> receivers_;
  Collision collision_;
  float dampingStep_ = 0;
};

}  // namespace engine
