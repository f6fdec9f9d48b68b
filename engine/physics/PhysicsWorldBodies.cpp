// The world and its bodies: Bullet's setup, registration of colliders and bodies, the lazy
// rebuild of shapes, compounds and bodies, the layer matrix, and the fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {
using detail::BodyRecord;
using detail::Bt;
using detail::ColliderRecord;
using detail::FillQuery;
using detail::Geometry;
using detail::Gl;
using detail::MakeShape;
using detail::Measure;
using detail::Owner;
using detail::OwnerOf;

namespace {

// Broad-phase group bit of an own object without a body (a static, or a collider moved by its
// transform alone). Two such objects never make a pair (see PairAllowed), which the filter can
// then tell from the proxies alone.
constexpr int kBodilessGroup = 1 << 8;

// How much larger than a body-less mover its broad-phase box is made. Re-placing a box takes it
// out of Bullet's tree, puts it back and searches the tree for new pairs: done every step, that
// was most of the step for a street of walking soldiers. With the slack a walker is re-placed
// every few steps; it pairs only with bodies, which find it in the larger box just the same,
// and contacts are still computed from its real shape.
constexpr btScalar kMoverSlack = 1.0f;

struct PairFilterImpl : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace

struct PairFilter {
  static bool Allowed(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    if (p0->m_collisionFilterGroup & p1->m_collisionFilterGroup & kBodilessGroup) return false;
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
  Clear();
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.record_) return;
  auto rec = std::make_unique<ColliderRecord>(c);
  c.record_ = rec.get();
  colliders_.push_back(std::move(rec));
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  EndPairsOf(c);
  DetachCollider(*r);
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
  bodyOf_.emplace(&rb.gameObject(), &rb);
  std::vector<Collider*> below;
  rb.gameObject().GetComponentsInChildren(below, true);
  for (Collider* c : below) MarkDirty(*c);
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  DestroyBodyObject(*b);
  for (auto& r : colliders_)
    if (r->attached == &rb) {
      r->attached = nullptr;
      r->body = nullptr;
      r->dirty = true;
      std::erase(moving_, r.get());
    }
  rb.record_ = nullptr;
  std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
  if (auto it = bodyOf_.find(&rb.gameObject()); it != bodyOf_.end() && it->second == &rb) {
    bodyOf_.erase(it);
    for (auto& other : bodies_)  // a second body on the same object takes its place
      if (&other->rb->gameObject() == &rb.gameObject()) {
        bodyOf_.emplace(&rb.gameObject(), other->rb);
        break;
      }
  }
  structureDirty_ = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  if (!rb.record_) return;
  rb.record_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
  if (rb.record_) ApplySettings(*rb.record_);
}

btRigidBody* PhysicsWorld::Ready(Rigidbody& rb) {
  if (!rb.record_) return nullptr;
  Flush();
  return rb.record_ ? rb.record_->object.get() : nullptr;
}

// ---- structure ------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->dirty) RebuildCollider(*colliders_[i]);
  for (auto& b : bodies_)
    if (b->dirty) RebuildBody(*b);
}

void PhysicsWorld::DetachCollider(ColliderRecord& r) {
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
  if (r.inStatics) {
    std::erase_if(statics_, [&r](const StaticWatch& w) { return w.record == &r; });
    r.inStatics = false;
    staticsDirty_ = true;
  }
  r.shape.reset();
}

// The nearest registered (enabled, active) body on the collider's object or above it.
Rigidbody* PhysicsWorld::BodyAbove(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto it = bodyOf_.find(&t->gameObject()); it != bodyOf_.end()) return it->second;
  return nullptr;
}

void PhysicsWorld::RebuildCollider(ColliderRecord& r) {
  const bool wasMoving = r.moving && !r.attached;
  DetachCollider(r);
  r.dirty = false;
  Collider& c = *r.collider;
  r.attached = BodyAbove(c);
  r.layer = c.gameObject().layer();
  r.trigger = c.isTrigger();
  const Geometry g = Measure(c);
  r.shape = MakeShape(g);
  r.poseVersion = r.queryVersion = c.transform().poseVersion();
  FillQuery(g, r.query);

  if (r.attached && !c.isTrigger()) {
    r.body = r.attached->record_;
    r.body->parts.push_back(&r);
    DestroyBodyObject(*r.body);
    r.body->dirty = true;
    r.moving = true;
    moving_.push_back(&r);
    return;
  }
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
  const int group = btBroadphaseProxy::DefaultFilter | (r.attached ? 0 : kBodilessGroup);
  world_->addCollisionObject(r.object.get(), group, btBroadphaseProxy::AllFilter);
  if (r.moving) {
    moving_.push_back(&r);
  } else {
    statics_.push_back({&c.gameObject(), &r, r.poseVersion, r.layer});
    r.inStatics = true;
    staticsDirty_ = true;
  }
}

void PhysicsWorld::DestroyBodyObject(BodyRecord& b) {
  if (!b.object) return;
  b.rb->velocity_ = Gl(b.object->getLinearVelocity());
  b.rb->angularVelocity_ = Gl(b.object->getAngularVelocity());
  world_->removeRigidBody(b.object.get());
  b.object.reset();
  b.motion.reset();
  b.compound.reset();
  b.empty.reset();
}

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
  o->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                               k & FreezePositionZ ? 0 : 1));
  o->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                k & FreezeRotationZ ? 0 : 1));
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
  const btTransform toLocal = pose.inverse();
  btCollisionShape* shape;
  if (b.parts.empty()) {
    b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  } else {
    b.compound =
        std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i) {
      ColliderRecord& p = *b.parts[i];
      p.childIndex = static_cast<int>(i);
      const Geometry g = Measure(*p.collider);
      b.compound->addChildShape(toLocal * Bt(g.center, g.rotation), p.shape.get());
    }
    shape = b.compound.get();
  }
  const bool kinematic = rb.isKinematic();
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.compound)
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
  }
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
  ApplySettings(b);
  if (!kinematic) {
    b.object->setLinearVelocity(Bt(rb.velocity_));
    b.object->setAngularVelocity(Bt(rb.angularVelocity_));
  }
  b.poseVersion = t.poseVersion();
}

void PhysicsWorld::Clear() {
  pairs_.clear();
  newPairs_.clear();
  events_.clear();
  pendingExits_.clear();
  for (auto& b : bodies_) {
    DestroyBodyObject(*b);
    b->rb->record_ = nullptr;
  }
  for (auto& r : colliders_) {
    if (r->object) world_->removeCollisionObject(r->object.get());
    r->object.reset();
    r->collider->record_ = nullptr;
  }
  bodies_.clear();
  bodyOf_.clear();
  colliders_.clear();
  moving_.clear();
  statics_.clear();
  bvh_.Clear();
  staticsDirty_ = structureDirty_ = false;
  preparedPoses_ = 0;
}

// ---- layers and settings --------------------------------------------------------------------

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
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
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) SetIgnore(a, b, false);
}

void PhysicsWorld::SetGravity(const btVector3& g) {
  gravity_ = g;
  world_->setGravity(g);
  for (auto& b : bodies_) ApplySettings(*b);
}

bool PhysicsWorld::PairAllowed(const Owner* a, const Owner* b) const {
  if (!a || !b) return false;
  // Most candidates are two solid colliders without a body (a moving soldier against the city
  // or another soldier): no contact and no trigger message, whatever their layers.
  auto bodilessSolid = [](const Owner* o) {
    if (o->kind != Owner::ColliderObject) return false;
    const auto* r = static_cast<const ColliderRecord*>(o);
    return !r->attached && !r->collider->isTrigger();
  };
  if (bodilessSolid(a) && bodilessSolid(b)) return false;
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
  if (sa.body && sa.body == sb.body) return false;
  // Trigger messages need a body on one side; contacts need a simulated body on one side.
  if (sa.trigger || sb.trigger) return sa.body || sb.body;
  return sa.dynamic || sb.dynamic;
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::PlaceMover(ColliderRecord& r) {
  const Geometry g = Measure(*r.collider);
  btCollisionObject& o = *r.object;
  o.setWorldTransform(Bt(g.center, g.rotation));
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (r.attached || !proxy) {  // a trigger riding on a body: Bullet keeps its box with the body's
    world_->updateSingleAabb(&o);
    return;
  }
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  const btVector3& at = proxy->m_aabbMin;
  const btVector3& to = proxy->m_aabbMax;
  if (at.x() <= lo.x() && at.y() <= lo.y() && at.z() <= lo.z() && hi.x() <= to.x() &&
      hi.y() <= to.y() && hi.z() <= to.z())
    return;
  const btVector3 slack(kMoverSlack, kMoverSlack, kMoverSlack);
  broadphase_->setAabb(proxy, lo - slack, hi + slack, dispatcher_.get());
}

void PhysicsWorld::SyncPoses() {
  for (auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (!b.object) continue;
    const Transform& t = b.rb->transform();
    if (t.poseVersion() == b.poseVersion) continue;
    b.poseVersion = t.poseVersion();
    const btTransform pose = Bt(t.position(), t.rotation());
    if (b.motion) {
      b.motion->setWorldTransform(pose);
    } else {
      b.object->setWorldTransform(pose);
      b.object->setInterpolationWorldTransform(pose);
    }
  }
  for (ColliderRecord* r : moving_) {
    if (!r->object) continue;
    const uint64_t v = r->transform->poseVersion();
    if (v == r->poseVersion) continue;
    r->poseVersion = v;
    PlaceMover(*r);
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
    ColliderRecord& r = *w.record;
    r.poseVersion = v;
    r.moving = true;
    r.inStatics = false;
    r.object->setCollisionFlags(
        (r.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
        btCollisionObject::CF_KINEMATIC_OBJECT);
    PlaceMover(r);
    statics_.erase(statics_.begin() + static_cast<long>(i));
    moving_.push_back(&r);
    staticsDirty_ = true;
  }
}

void PhysicsWorld::Step(float dt) {
  Flush();
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (auto& b : bodies_) ApplySettings(*b);
  }
  SyncPoses();
  for (auto& b : bodies_)
    if (b->object) b->preStepVelocity = b->object->getLinearVelocity();
  world_->stepSimulation(dt, 1, dt);
  for (auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (!b.object || b.motion) continue;
    const btTransform& x = b.object->getWorldTransform();
    const btQuaternion q = x.getRotation();
    Transform& t = b.rb->transform();
    t.SetPositionAndRotation(Gl(x.getOrigin()), Quaternion(q.w(), q.x(), q.y(), q.z()));
    b.poseVersion = t.poseVersion();
  }
  GatherPairs();
  DispatchPairs();
}

}  // namespace engine
