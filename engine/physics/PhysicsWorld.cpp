/*
 * Mirrors enabled colliders and rigidbodies into a Bullet world through one record each, steps it
 * and turns its contacts into component callbacks. Shape changes mark records dirty; Flush
 * rebuilds them before a step or query, colliders first and then bodies, since a body's compound
 * is made of its colliders' shapes. A step then syncs moved transforms, simulates, writes dynamic
 * poses back, and GatherPairs and DispatchPairs compare this step's touching pairs with the last
 * step's. Scene queries do not ask Bullet: they test query shapes kept in a BVH for statics and a
 * plain list for movers.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
using detail::BodyRecord;
using detail::ColliderRecord;
using detail::Owner;
using detail::QueryShape;

namespace {

// Solid contacts count as touching up to this gap (Bullet keeps points a little apart).
constexpr float kTouchGap = 0.01f;

btVector3 Bt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
Vector3 Gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btTransform Bt(const Vector3& p, const Quaternion& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}

// Valid only for objects whose user pointer was set through static_cast<Owner*>, as
// RebuildCollider and RebuildBody do; the cast back relies on that exact base pointer.
const Owner* OwnerOf(const btCollisionObject* o) {
  return static_cast<const Owner*>(o->getUserPointer());
}

// A collider's shape in world space, from its component and transform.
struct Geometry {
  Collider::Shape kind;
  Vector3 center;  // world
  Quaternion rotation;
  Vector3 half{0};
  float radius = 0;
  float halfSegment = 0;  // capsule: centre to a cap centre
  int axis = 1;
};

// Sizes use the absolute scale and the centre the signed one, so a negative scale mirrors the
// offset without producing negative extents.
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
      // Bullet and the query shapes both take half extents: size (1, 2, 1) under scale (2, 1, 1)
      // gives (1, 1, 0.5).
      g.half = glm::abs(b.size()) * scale * 0.5f;
      break;
    }
    case Collider::Shape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      localCenter = s.center();
      g.radius = std::fabs(s.radius()) * std::max(scale.x, std::max(scale.y, scale.z));
      break;
    }
    case Collider::Shape::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      localCenter = k.center();
      g.axis = k.direction();
      // u and v are the two axes across the capsule; for axis 1 they are 2 and 0.
      const int u = (g.axis + 1) % 3, v = (g.axis + 2) % 3;
      g.radius = std::fabs(k.radius()) * std::max(scale[u], scale[v]);
      // Radius 0.5 and height 2 along Y under scale (2, 1, 1) give a radius of 1 and a height of
      // max(2, 2) = 2, so halfSegment is 0 and the capsule is a sphere.
      const float height = std::max(std::fabs(k.height()) * scale[g.axis], 2 * g.radius);
      g.halfSegment = height * 0.5f - g.radius;
      break;
    }
  }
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
      // Bullet has a separate capsule class for each axis, and takes the length between cap
      // centres: height 2 with radius 0.5 has halfSegment 0.5 and passes 1.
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
  // Only a rotation close to identity counts; a box turned by exactly 90 degrees is still treated
  // as rotated.
  q.axisAligned = std::fabs(std::fabs(g.rotation.w) - 1.0f) < 1e-7f;
  q.half = g.half;
  q.radius = g.radius;
  // Columns of axes are the shape's world directions. Boxes and spheres have halfSegment 0, so
  // their segment is zero.
  q.segment = q.axes[g.axis] * g.halfSegment;
  // Comes last because the bounds are derived from the fields set above.
  q.ComputeBounds();
}

// Walks from the collider's own object up to the root, so the nearest enabled body wins and a
// disabled one is passed over in favour of one further up.
Rigidbody* EnabledBodyAbove(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  }
  return nullptr;
}

struct PairFilterImpl : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace

// Maps two broad-phase proxies back to their owners and asks PairAllowed. Both the broad-phase
// filter and NearCallback go through here, so one rule decides which pairs are created and which
// are kept.
struct PairFilter {
  static bool Allowed(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    return PhysicsWorld::Instance().PairAllowed(OwnerOf(a), OwnerOf(b));
  }
};

bool PairFilterImpl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return PairFilter::Allowed(p0, p1);
}

// Skips the narrow phase of pairs that stopped being allowed (a layer pair ignored since) and
// empties their contacts, so the solver does not act on stale points.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
  if (!PairFilter::Allowed(pair.m_pProxy0, pair.m_pProxy1)) {
    if (pair.m_algorithm) {
      btManifoldArray manifolds;
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

PhysicsWorld& PhysicsWorld::Instance() {
  static PhysicsWorld world;
  return world;
}

// The world is built last because it takes raw pointers to the dispatcher, broad phase, solver and
// configuration, which must outlive it. The filter is likewise held by raw pointer in the pair
// cache.
PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilterImpl>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(gravity_);
  // Statics and idle movers are placed by us; only bodies need their boxes refreshed.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Takes our objects out and resets the components' record pointers while the Bullet world still
  // exists.
  Clear();
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  // Having a record is what marks a collider as registered, so adding it twice does nothing. The
  // Bullet object is not made here but in the next Flush, so colliders enabled together are built
  // together.
  if (c.record_) return;
  auto rec = std::make_unique<ColliderRecord>(c);
  c.record_ = rec.get();
  colliders_.push_back(std::move(rec));
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  // Exits go out while the record still exists, because CollectReceivers finds the attached body
  // through it. During a dispatch they are only queued.
  EndPairsOf(c);
  DetachCollider(*r);
  // The record is owned by colliders_, so the component's pointer is cleared before the record is
  // freed.
  c.record_ = nullptr;
  std::erase_if(colliders_, [r](const auto& p) { return p.get() == r; });
}

void PhysicsWorld::MarkDirty(Collider& c) {
  if (!c.record_) return;
  c.record_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.record_) return;
  auto rec = std::make_unique<BodyRecord>(rb);
  rb.record_ = rec.get();
  bodies_.push_back(std::move(rec));
  // Colliders below were built without this body, as statics, as movers or as part of a body
  // higher up. Marking them dirty makes the next Flush look for their nearest body again; those
  // without a record are skipped by MarkDirty.
  std::vector<Collider*> below;
  rb.gameObject().GetComponentsInChildren(below, true);
  for (Collider* c : below) MarkDirty(*c);
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  // The compound refers to the colliders' shapes, so the body's object goes before those colliders
  // are released for rebuilding.
  DestroyBodyObject(*b);
  for (auto& r : colliders_)
    if (r->attached == &rb) {
      r->attached = nullptr;
      r->body = nullptr;
      r->dirty = true;
      // The moving flag is left set, so RebuildCollider later sees a collider that was moving
      // without a body and keeps it a mover instead of making it static.
      std::erase(moving_, r.get());
    }
  rb.record_ = nullptr;
  std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
  structureDirty_ = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (!rb.record_) return;
  rb.record_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
  // Settings can be changed on the live object without a rebuild. If there is no object yet,
  // RebuildBody applies them when it makes one.
  if (rb.record_) ApplySettings(*rb.record_);
}

btRigidBody* PhysicsWorld::Ready(Rigidbody& rb) {
  if (!rb.record_) return nullptr;
  // Pending changes are built first so the caller gets the current object. The pointer must not be
  // kept, since a later rebuild frees that object and makes another.
  Flush();
  return rb.record_ ? rb.record_->object.get() : nullptr;
}

// ---- structure ------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  // Colliders come first: rebuilding one can add it to a body's parts or remove it, which marks
  // that body dirty for the second loop. Each body is then rebuilt once, however many of its
  // colliders changed.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->dirty) RebuildCollider(*colliders_[i]);
  for (auto& b : bodies_)
    if (b->dirty) RebuildBody(*b);
}

void PhysicsWorld::DetachCollider(ColliderRecord& r) {
  // The Bullet object refers to the shape, so it leaves the world and is freed before the shape is
  // reset at the end.
  if (r.object) {
    world_->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (r.body) {
    // The compound refers to this shape: take the body out until it is rebuilt.
    DestroyBodyObject(*r.body);
    std::erase(r.body->parts, &r);
    r.body->dirty = true;
    structureDirty_ = true;
    r.body = nullptr;
  }
  std::erase(moving_, &r);
  // The flag saves a search through statics_ for movers and body parts. The BVH holds pointers to
  // records, so it has to be rebuilt before the next query uses it.
  if (r.inStatics) {
    std::erase_if(statics_, [&r](const StaticWatch& w) { return w.record == &r; });
    r.inStatics = false;
    staticsDirty_ = true;
  }
  r.shape.reset();
}

void PhysicsWorld::RebuildCollider(ColliderRecord& r) {
  // Remembered before the old state is torn down: a collider that once moved by itself stays a
  // mover after a rebuild, rather than going back to static and being promoted again at its next
  // move.
  const bool wasMoving = r.moving && !r.attached;
  DetachCollider(r);
  r.dirty = false;
  Collider& c = *r.collider;
  Rigidbody* rb = EnabledBodyAbove(c);
  // An enabled body that is not registered yet does not count; when it is added, it marks the
  // colliders below it dirty and they attach then.
  r.attached = rb && rb->record_ ? rb : nullptr;
  r.layer = c.gameObject().layer();
  const Geometry g = Measure(c);
  r.shape = MakeShape(g);
  r.poseVersion = r.queryVersion = c.transform().poseVersion();
  FillQuery(g, r.query);

  // A solid collider under a body gets no Bullet object of its own. It joins the body's parts, and
  // the body is rebuilt by the second loop of Flush. It still goes into moving_, because queries
  // test it separately from the compound.
  if (r.attached && !c.isTrigger()) {
    r.body = r.attached->record_;
    r.body->parts.push_back(&r);
    DestroyBodyObject(*r.body);
    r.body->dirty = true;
    r.moving = true;
    moving_.push_back(&r);
    return;
  }
  // What remains is a trigger or a collider without a body. A trigger under a body keeps its own
  // object and follows its transform, so it reports overlaps without adding to the body's solid
  // shape or inertia.
  r.moving = r.attached != nullptr || wasMoving;
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(static_cast<Owner*>(&r));
  r.object->setWorldTransform(Bt(g.center, g.rotation));
  int flags =
      r.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  // Statics and body-less movers are never refreshed by the world: we update a mover's box
  // when its transform moves. A trigger riding on a body stays awake, since the narrow phase
  // skips pairs of two sleeping objects and it must see static geometry (a rocket's fuse).
  r.object->setActivationState(r.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(r.object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
  if (r.moving) {
    moving_.push_back(&r);
  } else {
    // The pose version and layer are recorded here so that SyncPoses can notice when either
    // changes.
    statics_.push_back({&c.gameObject(), &r, r.poseVersion, r.layer});
    r.inStatics = true;
    staticsDirty_ = true;
  }
}

void PhysicsWorld::DestroyBodyObject(BodyRecord& b) {
  if (!b.object) return;
  // The velocities are saved on the component because the object is about to go; RebuildBody puts
  // them back, so changing a collider in flight does not stop a dynamic body.
  b.rb->velocity_ = Gl(b.object->getLinearVelocity());
  b.rb->angularVelocity_ = Gl(b.object->getAngularVelocity());
  // The object leaves the world first, and is then freed before the motion state and shapes it
  // points to.
  world_->removeRigidBody(b.object.get());
  b.object.reset();
  b.motion.reset();
  b.compound.reset();
  b.empty.reset();
}

// Example: drag 0.5 with a step of 0.02 gives keep = 0.99 and damping 1 - 0.99^50, about 0.395.
// Bullet then scales by 0.605^0.02, which is 0.99 again. Drag 50 makes keep 0, which gives damping
// 1 and stops the body in one step.
float PhysicsWorld::DampingFor(float drag, float dt) {
  // Per step the velocity is scaled by (1 - drag * dt); Bullet scales by (1 - damping)^dt.
  if (drag <= 0 || dt <= 0) return 0;
  const double keep = 1.0 - static_cast<double>(drag) * dt;
  if (keep <= 0) return 1;
  return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

void PhysicsWorld::ApplySettings(BodyRecord& b) {
  btRigidBody* o = b.object.get();
  if (!o) return;
  const Rigidbody& rb = *b.rb;
  const float dt = Time::fixedDeltaTime();
  o->setDamping(DampingFor(rb.drag(), dt), DampingFor(rb.angularDrag(), dt));
  const int k = rb.constraints();
  // A factor of 0 takes out all motion on that axis: with only FreezePositionX set the linear
  // factor is (0, 1, 1).
  o->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                               k & FreezePositionZ ? 0 : 1));
  o->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                k & FreezeRotationZ ? 0 : 1));
  // The flag matters as well as the value, since the Bullet world hands its own gravity to bodies
  // without it when they are added or the world's gravity is set.
  if (rb.useGravity()) {
    o->setFlags(o->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    o->setGravity(gravity_);
  } else {
    o->setFlags(o->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::RebuildBody(BodyRecord& b) {
  DestroyBodyObject(b);
  b.dirty = false;
  Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  const btTransform pose = Bt(t.position(), t.rotation());
  // Child placements are relative to the body's pose, while Measure gives world poses, so each
  // child is multiplied by the inverse.
  const btTransform toLocal = pose.inverse();
  btCollisionShape* shape;
  if (b.parts.empty()) {
    b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  } else {
    // The first argument turns on the compound's own bounding tree, used above eight parts; the
    // second reserves room for the children.
    b.compound =
        std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i) {
      ColliderRecord& p = *b.parts[i];
      // Bullet reports a contact's child by index, and Resolve uses that index on parts, so the
      // children must be added in the same order as parts.
      p.childIndex = static_cast<int>(i);
      const Geometry g = Measure(*p.collider);
      b.compound->addChildShape(toLocal * Bt(g.center, g.rotation), p.shape.get());
    }
    shape = b.compound.get();
  }
  const bool kinematic = rb.isKinematic();
  // Bullet takes mass 0 to mean immovable, so a dynamic body gets at least 0.0001.
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty shape has no extent to compute an inertia from, so a small multiple of the mass
    // stands in: mass 2 gives 0.2 on each axis. Without it the body could not be turned.
    if (b.compound)
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
  }
  // Only kinematic bodies have a motion state, from which Bullet reads their pose at each step.
  // SyncPoses and Step use its presence to tell kinematic bodies from dynamic ones.
  if (kinematic) b.motion = std::make_unique<btDefaultMotionState>(pose);
  btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), shape, inertia);
  info.m_startWorldTransform = pose;
  b.object = std::make_unique<btRigidBody>(info);
  b.object->setUserPointer(static_cast<Owner*>(&b));
  if (kinematic)
    b.object->setCollisionFlags(b.object->getCollisionFlags() |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
  b.object->setActivationState(DISABLE_DEACTIVATION);
  world_->addRigidBody(b.object.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
  // Must follow addRigidBody, which gives the body the world's gravity; applied earlier, the
  // body's own gravity setting would be overwritten.
  ApplySettings(b);
  if (!kinematic) {
    b.object->setLinearVelocity(Bt(rb.velocity_));
    b.object->setAngularVelocity(Bt(rb.angularVelocity_));
  }
  // Notes the pose the object was built at, so SyncPoses does not take it for a new move.
  b.poseVersion = t.poseVersion();
}

void PhysicsWorld::Clear() {
  // Pairs are dropped before anything else and without callbacks, so emptying the world sends no
  // trigger exits.
  pairs_.clear();
  newPairs_.clear();
  events_.clear();
  pendingExits_.clear();
  // Bodies go before colliders, because their compounds point to shapes owned by the collider
  // records.
  for (auto& b : bodies_) {
    DestroyBodyObject(*b);
    b->rb->record_ = nullptr;
  }
  for (auto& r : colliders_) {
    if (r->object) world_->removeCollisionObject(r->object.get());
    r->object.reset();
    // With a null record, later calls to Remove or MarkDirty from a surviving component do
    // nothing.
    r->collider->record_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
  moving_.clear();
  statics_.clear();
  bvh_.Clear();
  staticsDirty_ = structureDirty_ = false;
}

// ---- layers and settings --------------------------------------------------------------------

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
  // Each layer's row is a 32-bit mask, so other layer numbers are turned away. Both rows are
  // written to keep the matrix symmetric, and Ignored gives the same answer in either order.
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  const bool was = Ignored(a, b);
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  // Pairs turned away earlier are only looked at again when objects re-enter the broad phase.
  if (was && !ignore) {
    for (auto& r : colliders_) r->dirty = true;
    for (auto& r : bodies_) r->dirty = true;
    structureDirty_ = true;
  }
}

void PhysicsWorld::ResetIgnores() {
  // Goes through SetIgnore so that records are marked dirty only if some pair really was ignored.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) SetIgnore(a, b, false);
}

void PhysicsWorld::SetGravity(const btVector3& g) {
  gravity_ = g;
  world_->setGravity(g);
  // ApplySettings gives each body the new gravity, or none if it does not use gravity. Bodies not
  // built yet pick it up in RebuildBody.
  for (auto& b : bodies_) ApplySettings(*b);
}

// Decides from current layers, bodies and trigger flags. A kinematic body against a solid static
// is refused, as neither side is simulated, but the same body against a static trigger is allowed.
// Objects without an owner are refused.
bool PhysicsWorld::PairAllowed(const Owner* a, const Owner* b) const {
  if (!a || !b) return false;
  struct Side {
    int layer;
    Rigidbody* body;
    bool trigger, dynamic;
  };
  auto side = [](const Owner* o) {
    if (o->kind == Owner::BodyObject) {
      const auto* r = static_cast<const BodyRecord*>(o);
      return Side{r->rb->gameObject().layer(), r->rb, false, !r->rb->isKinematic()};
    }
    const auto* r = static_cast<const ColliderRecord*>(o);
    return Side{r->collider->gameObject().layer(), r->attached, r->collider->isTrigger(), false};
  };
  const Side sa = side(a), sb = side(b);
  if (Ignored(sa.layer, sb.layer)) return false;
  // Parts of one body, and triggers riding on it, do not meet each other.
  if (sa.body && sa.body == sb.body) return false;
  // Trigger messages need a body on one side; contacts need a simulated body on one side.
  if (sa.trigger || sb.trigger) return sa.body || sb.body;
  return sa.dynamic || sb.dynamic;
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::SyncPoses() {
  for (auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (!b.object) continue;
    const Transform& t = b.rb->transform();
    // Only transforms moved from outside since the last sync get past this. Step records the
    // version after writing a pose back, so the simulation's own movement is not fed in again.
    if (t.poseVersion() == b.poseVersion) continue;
    b.poseVersion = t.poseVersion();
    const btTransform pose = Bt(t.position(), t.rotation());
    // For a kinematic body Bullet reads the motion state during the step and derives a velocity
    // from the change in pose, so it pushes what it meets. A dynamic body is placed directly and
    // keeps its velocity.
    if (b.motion) {
      b.motion->setWorldTransform(pose);
    } else {
      b.object->setWorldTransform(pose);
      b.object->setInterpolationWorldTransform(pose);
    }
  }
  auto place = [this](ColliderRecord& r) {
    const Geometry g = Measure(*r.collider);
    r.object->setWorldTransform(Bt(g.center, g.rotation));
    world_->updateSingleAabb(r.object.get());
  };
  for (ColliderRecord* r : moving_) {
    // Solid parts of a body have no object; the body carries them in its compound.
    if (!r->object) continue;
    const uint64_t v = r->collider->transform().poseVersion();
    if (v == r->poseVersion) continue;
    r->poseVersion = v;
    place(*r);
  }
  // A static collider whose transform moved becomes a mover from then on.
  for (size_t i = 0; i < statics_.size();) {
    StaticWatch& w = statics_[i];
    if (w.object->layer() != w.layer) {
      w.layer = w.record->layer = w.object->layer();
      staticsDirty_ = true;
    }
    const uint64_t v = w.object->transform().poseVersion();
    if (v == w.poseVersion) {
      ++i;
      continue;
    }
    // The record is fetched before the erase, after which w no longer refers to this entry.
    ColliderRecord& r = *w.record;
    r.poseVersion = v;
    r.moving = true;
    r.inStatics = false;
    r.object->setCollisionFlags(
        (r.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
        btCollisionObject::CF_KINEMATIC_OBJECT);
    place(r);
    statics_.erase(statics_.begin() + static_cast<long>(i));
    moving_.push_back(&r);
    staticsDirty_ = true;
  }
}

void PhysicsWorld::Step(float dt) {
  // New and changed objects must exist before poses are synced and velocities read.
  Flush();
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (auto& b : bodies_) ApplySettings(*b);
  }
  SyncPoses();
  // Taken before the solver changes the velocities, so that Deliver can report the speed of the
  // impact and not what was left after it.
  for (auto& b : bodies_)
    if (b->object) b->preStepVelocity = b->object->getLinearVelocity();
  // At most one substep, as long as dt itself, so each fixed step is a single simulation step.
  world_->stepSimulation(dt, 1, dt);
  for (auto& bp : bodies_) {
    BodyRecord& b = *bp;
    // Kinematic bodies are skipped: their transform leads and the simulation follows.
    if (!b.object || b.motion) continue;
    const btTransform& x = b.object->getWorldTransform();
    const btQuaternion q = x.getRotation();
    Transform& t = b.rb->transform();
    // Quaternion takes w first here, while Bullet's constructor in Bt takes it last.
    t.SetPositionAndRotation(Gl(x.getOrigin()), Quaternion(q.w(), q.x(), q.y(), q.z()));
    b.poseVersion = t.poseVersion();
  }
  GatherPairs();
  DispatchPairs();
}

// ---- pairs and callbacks --------------------------------------------------------------------

namespace {
// Finds the collider behind a contact. An object of its own names it directly; a body needs the
// child index, and an index outside parts falls back to the first part. A body without parts has
// no collider and gives null.
Collider* Resolve(const Owner* o, int childIndex) {
  if (!o) return nullptr;
  if (o->kind == Owner::ColliderObject) return static_cast<const ColliderRecord*>(o)->collider;
  const auto* b = static_cast<const BodyRecord*>(o);
  if (b->parts.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) childIndex = 0;
  return b->parts[static_cast<size_t>(childIndex)]->collider;
}
}  // namespace

void PhysicsWorld::GatherPairs() {
  raw_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    // A manifold can outlive the touch while the boxes still overlap, so those without points are
    // passed over.
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A point 0.005 apart counts for a solid pair but not for a trigger, which needs real
      // contact or overlap.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchGap)) continue;
      Collider* c0 = Resolve(OwnerOf(o0), pt.m_index0);
      Collider* c1 = Resolve(OwnerOf(o1), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c0->gameObject().IsDestroyed() || c1->gameObject().IsDestroyed()) break;
      // The point is halfway between the two surfaces. Bullet's normal points from the second
      // object to the first, so from c1 to c0.
      ContactPoint cp{Gl(pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f,
                      Gl(pt.m_normalWorldOnB), pt.getDistance()};
      // Ordering by address gives each pair one form, whichever way round Bullet reports it.
      // Turning the normal with the swap keeps it pointing from b to a, which Deliver relies on.
      if (c1 < c0) {
        std::swap(c0, c1);
        cp.normal = -cp.normal;
      }
      raw_.push_back({c0, c1, trigger, cp});
      // Trigger callbacks carry no contact points, so the first one is enough.
      if (trigger) break;
    }
  }
  // Brings all contacts of a pair together, even from several manifolds, and leaves the pairs in
  // the order that DispatchPairs needs for its merge.
  std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  });
  newPairs_.clear();
  contacts_.clear();
  for (const RawContact& r : raw_) {
    // A new pair starts when either collider differs from the last one. Its contacts are the run
    // in contacts_ from firstContact, contactCount long; for triggers the run is empty.
    if (newPairs_.empty() || newPairs_.back().a != r.a || newPairs_.back().b != r.b)
      newPairs_.push_back({r.a, r.b, r.trigger, static_cast<int>(contacts_.size()), 0});
    if (!r.trigger) {
      contacts_.push_back(r.point);
      ++newPairs_.back().contactCount;
    }
  }
}

// Merges the two sorted lists. With trigger pairs P and Q last step and Q and R now, P exits, Q
// stays and R enters. Solid pairs send only Enter, but are kept in the list so that a lasting
// contact does not enter again.
void PhysicsWorld::DispatchPairs() {
  events_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < newPairs_.size()) {
    if (j == newPairs_.size() || (i < pairs_.size() && pairs_[i] < newPairs_[j])) {
      if (pairs_[i].trigger) events_.push_back({Event::Exit, pairs_[i]});
      ++i;
    } else if (i == pairs_.size() || newPairs_[j] < pairs_[i]) {
      events_.push_back({Event::Enter, newPairs_[j]});
      ++j;
    } else {
      if (newPairs_[j].trigger) events_.push_back({Event::Stay, newPairs_[j]});
      ++i;
      ++j;
    }
  }
  // Swapped before any callback runs, so that a collider leaving during one has its pairs found
  // among the current pairs by EndPairsOf.
  std::swap(pairs_, newPairs_);
  if (events_.empty()) return;
  // While this is set, EndPairsOf only queues exits, and DrainExits delivers them after the events
  // of this step.
  dispatching_ = true;
  for (size_t k = 0; k < events_.size(); ++k) Deliver(events_[k]);
  DrainExits();
}

// Removes a leaving collider's pairs and queues an exit for the triggers among them. Erasing keeps
// the rest in order for the next merge, and an erased pair cannot exit a second time there.
void PhysicsWorld::EndPairsOf(Collider& c) {
  bool any = false;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    if (p.trigger) {
      pendingExits_.push_back({Event::Exit, p});
      any = true;
    }
    return true;
  });
  // Outside a dispatch nobody else would drain the queue, so the exits are delivered now.
  if (any && !dispatching_) {
    dispatching_ = true;
    DrainExits();
  }
}

void PhysicsWorld::DrainExits() {
  // A callback may disable more colliders and lengthen the queue, so the size is read again each
  // round. The event is copied because growing the vector can move its elements.
  for (size_t k = 0; k < pendingExits_.size(); ++k) {
    const Event e = pendingExits_[k];
    Deliver(e);
  }
  pendingExits_.clear();
  dispatching_ = false;
}

void PhysicsWorld::CollectReceivers(Collider& c, std::vector<Component*>& out) {
  // The list is filled before any callback is made, so callbacks do not run inside a loop over the
  // object's own component list.
  out.clear();
  GameObject& go = c.gameObject();
  if (go.IsDestroyed()) return;
  for (auto& comp : go.components()) out.push_back(comp.get());
  if (c.record_ && c.record_->attached) {
    GameObject& bodyObject = c.record_->attached->gameObject();
    // With the body on the collider's own object, its components are already in the list and would
    // otherwise be called twice.
    if (&bodyObject != &go && !bodyObject.IsDestroyed())
      for (auto& comp : bodyObject.components()) out.push_back(comp.get());
  }
}

void PhysicsWorld::Deliver(const Event& e) {
  Collider& a = *e.pair.a;
  Collider& b = *e.pair.b;
  // Exits skip these checks because a side that has left the world is often the very reason for
  // them.
  if (e.kind != Event::Exit) {
    // Either side may have left the world in an earlier callback of this step.
    if (!a.record_ || !b.record_) return;
    if (a.gameObject().IsDestroyed() || b.gameObject().IsDestroyed()) return;
  }
  // Not re-entered: leaving colliders only queue their exits while callbacks run.
  std::vector<Component*>& receivers = receivers_;
  for (int side = 0; side < 2; ++side) {
    Collider& self = side == 0 ? a : b;
    Collider& other = side == 0 ? b : a;
    CollectReceivers(self, receivers);
    if (e.pair.trigger) {
      for (Component* r : receivers) {
        if (e.kind == Event::Enter)
          r->OnTriggerEnter(other);
        else if (e.kind == Event::Stay)
          r->OnTriggerStay(other);
        else
          r->OnTriggerExit(other);
      }
      continue;
    }
    if (receivers.empty()) continue;
    Collision& col = collision_;
    col.contacts.clear();
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = other.record_ ? other.record_->attached : nullptr;
    // Stored normals point from b to a, which is right for a as receiver; for b they are turned
    // round.
    const float sign = side == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < e.pair.contactCount; ++k) {
      ContactPoint cp = contacts_[static_cast<size_t>(e.pair.firstContact + k)];
      cp.normal *= sign;
      col.contacts.push_back(cp);
    }
    // A collider without a body counts as at rest. A ball at (0, -5, 0) hitting the floor reports
    // (0, 5, 0) to itself and (0, -5, 0) to the floor.
    auto velocityOf = [](Collider& c) {
      if (!c.record_ || !c.record_->attached || !c.record_->attached->record_) return Vector3(0);
      return Gl(c.record_->attached->record_->preStepVelocity);
    };
    col.relativeVelocity = velocityOf(other) - velocityOf(self);
    for (Component* r : receivers) r->OnCollisionEnter(col);
  }
}

// ---- queries --------------------------------------------------------------------------------

void PhysicsWorld::RefreshQueryShape(ColliderRecord& r) {
  FillQuery(Measure(*r.collider), r.query);
  r.queryVersion = r.collider->transform().poseVersion();
}

void PhysicsWorld::MeasureQuery(const Collider& c, QueryShape& out) {
  FillQuery(Measure(c), out);
}

// Brings the shapes up to date without touching Bullet's poses. The BVH is rebuilt only when the
// set of statics or a layer has changed, and movers are measured again only when their pose
// version differs.
void PhysicsWorld::PrepareQueries() {
  Flush();
  if (staticsDirty_) {
    staticsDirty_ = false;
    std::vector<detail::StaticBvh::Entry> entries;
    entries.reserve(statics_.size());
    for (const StaticWatch& w : statics_)
      entries.push_back({w.record->query, w.record, w.layer, w.record->collider->isTrigger()});
    bvh_.Build(std::move(entries));
  }
  for (ColliderRecord* r : moving_)
    if (r->collider->transform().poseVersion() != r->queryVersion) RefreshQueryShape(*r);
}

void PhysicsWorld::SyncTransforms() {
  // Flush comes first so that new objects exist to be placed. SyncPoses may then turn moved
  // statics into movers, which PrepareQueries must see to drop them from the BVH and measure them
  // again.
  Flush();
  SyncPoses();
  PrepareQueries();
}

namespace {
void FillHit(ColliderRecord& r, const detail::Ray& ray, float radius, float t, const Vector3& n,
             RaycastHit& hit) {
  hit.distance = t;
  hit.normal = n;
  // ray.o + ray.d * t is the sphere's centre at contact, and going back along the normal reaches
  // the surface. A sphere of radius 0.5 that travels 3 along X from the origin and meets normal
  // (-1, 0, 0) touches at (3.5, 0, 0).
  hit.point = ray.o + ray.d * t - n * radius;
  hit.collider = r.collider;
  hit.gameObject = &r.collider->gameObject();
  hit.rigidbody = r.attached;
  hit.transform = &r.collider->transform();
}

bool LayerIn(int mask, int layer) {
  // Bit n stands for layer n: mask 5 takes layers 0 and 2. The conversion to unsigned keeps the
  // shift well defined for negative masks such as ~0.
  return (static_cast<unsigned>(mask) >> (layer & 31)) & 1u;
}
}  // namespace

bool PhysicsWorld::Cast(const Vector3& origin, const Vector3& dir, float radius, float maxDistance,
                        int mask, bool triggers, RaycastHit& hit) {
  const float len = glm::length(dir);
  // Written as negated comparisons so that NaN is turned away too. On any failure hit is left as
  // it was.
  if (!(len > 1e-12f) || !(maxDistance >= 0) || !(radius >= 0)) return false;
  PrepareQueries();
  const detail::Ray ray(origin, dir / len);
  // The nearest distance so far, shrinking with each accepted hit. Statics and movers share it, so
  // later shapes only have to be tested up to the best hit.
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
        if (e.owner->collider->gameObject().IsDestroyed()) return;
        best = t;
        normal = n;
        found = e.owner;
      },
      [&] { return best; });
  const Vector3 grow(radius);
  for (ColliderRecord* r : moving_) {
    float enter;
    // Growing the box by the radius turns the sphere sweep into a ray test, a cheap check before
    // the exact one.
    if (!detail::RayAabb(ray, r->query.aabbMin - grow, r->query.aabbMax + grow, best, enter))
      continue;
    const GameObject& go = r->collider->gameObject();
    if (!LayerIn(mask, go.layer()) || (r->collider->isTrigger() && !triggers)) continue;
    if (go.IsDestroyed() || !detail::CastShape(r->query, ray, radius, best, t, n)) continue;
    best = t;
    normal = n;
    found = r;
  }
  if (!found) return false;
  FillHit(*found, ray, radius, best, normal, hit);
  return true;
}

int PhysicsWorld::CastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                          bool triggers, std::vector<RaycastHit>& out) {
  // Emptied before the checks, so bad input leaves no old hits behind.
  out.clear();
  const float len = glm::length(dir);
  if (!(len > 1e-12f) || !(maxDistance >= 0)) return 0;
  PrepareQueries();
  const detail::Ray ray(origin, dir / len);
  // Unlike in Cast the limit stays fixed, since a near hit must not hide the ones behind it.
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
    consider(*r, r->query, r->collider->gameObject().layer(), r->collider->isTrigger());
  // Statics and movers are gathered separately and in no order of distance, so they are sorted
  // together at the end.
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(out.size());
}

int PhysicsWorld::Overlap(const Vector3& center, float radius, int mask, bool triggers,
                          std::vector<Collider*>& out) {
  out.clear();
  // Radius 0 is allowed and tests a single point; negative and NaN radii give an empty result.
  if (!(radius >= 0)) return 0;
  PrepareQueries();
  auto consider = [&](ColliderRecord& r, const QueryShape& s, int layer, bool trigger) {
    if (!LayerIn(mask, layer) || (trigger && !triggers)) return;
    if (r.collider->gameObject().IsDestroyed()) return;
    if (detail::SphereOverlapsShape(s, center, radius)) out.push_back(r.collider);
  };
  const Vector3 grow(radius);
  // The tree is searched with the box around the sphere, whose corners reach past it, so consider
  // still makes the exact test.
  bvh_.Overlap(center - grow, center + grow, [&](const detail::StaticBvh::Entry& e) {
    consider(*e.owner, e.shape, e.layer, e.trigger);
  });
  for (ColliderRecord* r : moving_)
    consider(*r, r->query, r->collider->gameObject().layer(), r->collider->isTrigger());
  return static_cast<int>(out.size());
}

// ---- debug drawing --------------------------------------------------------------------------

void PhysicsWorld::DebugDraw(PhysicsDebugDraw& draw) {
  PrepareQueries();
  const Color solid{0.2f, 1, 0.2f, 1}, trigger{1, 0.8f, 0.1f, 1};
  // u and v must be perpendicular unit vectors for this to give a true circle; each of the 16
  // chords spans 22.5 degrees.
  auto circle = [&](const Vector3& c, const Vector3& u, const Vector3& v, float r, Color col) {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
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
          // The two low bits of e choose the corner. For e = 5 the axis is 1, u is 2 and v is 0,
          // so the edge runs along Y at +half.z and -half.x.
          p[u] = e & 1 ? s.half[u] : -s.half[u];
          p[v] = e & 2 ? s.half[v] : -s.half[v];
          Vector3 q = p;
          p[axis] = -s.half[axis];
          q[axis] = s.half[axis];
          draw.DrawLine(s.center + s.axes * p, s.center + s.axes * q, col);
        }
        break;
      case QueryShape::Sphere:
        // One circle across each of the sphere's axes.
        for (int a = 0; a < 3; ++a)
          circle(s.center, s.axes[(a + 1) % 3], s.axes[(a + 2) % 3], s.radius, col);
        break;
      case QueryShape::Capsule: {
        const Vector3 along = Vec3::Normalized(s.segment);
        // Crossing with up fails when the capsule itself is near vertical, so right is used there
        // instead.
        Vector3 u =
            Vec3::Normalized(glm::cross(along, std::fabs(along.y) < 0.9f ? Vec3::up : Vec3::right));
        Vector3 v = glm::cross(along, u);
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
