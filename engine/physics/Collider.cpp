/*
 * Keeps a collider registered with the physics world while it is enabled, and answers questions
 * about it from its world record, or from its own transforms when that record is absent or stale.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  if (record_) PhysicsWorld::Instance().Remove(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::Instance().Add(*this);
}
void Collider::OnDisable() {
  PhysicsWorld::Instance().Remove(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  GeometryChanged();
}

void Collider::GeometryChanged() {
  if (record_) PhysicsWorld::Instance().MarkDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (record_) {
    // A pending rebuild may change the body, so it is flushed before attached is read.
    if (record_->dirty) PhysicsWorld::Instance().Flush();
    if (record_) return record_->attached;
  }
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  detail::QueryShape q;
  // The stored query shape serves only while the transform has not moved since measuring.
  if (record_ && !record_->dirty && record_->queryVersion == transform().poseVersion()) {
    q = record_->query;
  } else {
    PhysicsWorld::MeasureQuery(*this, q);
  }
  return Bounds::FromMinMax(q.aabbMin, q.aabbMax);
}

}  // namespace engine
