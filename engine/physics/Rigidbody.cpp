/*
 * Holds a body's settings and forwards them to the Bullet body kept by PhysicsWorld while the
 * component is enabled. Mass and kinematic changes mark the body dirty for a rebuild; damping,
 * gravity and constraints go through SettingsChanged instead. Velocities are also kept here, so
 * they can be set without a live body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
btVector3 Bt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
Vector3 Gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) PhysicsWorld::Instance().Remove(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Instance().Add(*this);
}
void Rigidbody::OnDisable() {
  PhysicsWorld::Instance().Remove(*this);
}

void Rigidbody::Changed() {
  if (record_) PhysicsWorld::Instance().MarkDirty(*this);
}

void Rigidbody::SetMass(float kg) {
  // The mass must stay positive because AddForce divides by it.
  mass_ = kg > 0 ? kg : 1e-4f;
  Changed();
}
void Rigidbody::SetDrag(float d) {
  drag_ = std::max(0.0f, d);
  PhysicsWorld::Instance().SettingsChanged(*this);
}
void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  PhysicsWorld::Instance().SettingsChanged(*this);
}
void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  PhysicsWorld::Instance().SettingsChanged(*this);
}
void Rigidbody::SetConstraints(int bits) {
  constraints_ = bits;
  PhysicsWorld::Instance().SettingsChanged(*this);
}
void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  Changed();
}

Vector3 Rigidbody::velocity() const {
  // The live body is the authority, since simulation steps change its velocity without touching
  // velocity_.
  if (record_ && record_->object) return Gl(record_->object->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  // Stored even when kinematic, although the body itself is then left alone.
  velocity_ = v;
  if (btRigidBody* o = PhysicsWorld::Instance().Ready(*this); o && !isKinematic_)
    o->setLinearVelocity(Bt(v));
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (btRigidBody* o = PhysicsWorld::Instance().Ready(*this); o && !isKinematic_)
    o->setAngularVelocity(Bt(w));
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  btRigidBody* o = PhysicsWorld::Instance().Ready(*this);
  if (isKinematic_) return;
  // Without a body, Force and Acceleration are dropped, as they need a step to act over. The
  // instant modes go into velocity_: an impulse of 10 on mass 2 adds 5.
  switch (mode) {
    case ForceMode::Force:
      if (o) o->applyCentralForce(Bt(f));
      break;
    case ForceMode::Acceleration:
      if (o) o->applyCentralForce(Bt(f * mass_));
      break;
    case ForceMode::Impulse:
      if (o)
        o->applyCentralImpulse(Bt(f));
      else
        velocity_ += f / mass_;
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity directly bypasses Bullet's linear factor, so it is applied here to keep
      // locked axes still.
      if (o)
        o->setLinearVelocity(o->getLinearVelocity() + Bt(f) * o->getLinearFactor());
      else
        velocity_ += f;
      break;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& position, ForceMode mode) {
  btRigidBody* o = PhysicsWorld::Instance().Ready(*this);
  if (!o || isKinematic_) return;
  // Bullet expects the point of attack as a world-space offset from the centre of mass.
  const btVector3 rel = Bt(position) - o->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      o->applyForce(Bt(f), rel);
      break;
    case ForceMode::Acceleration:
      o->applyForce(Bt(f * mass_), rel);
      break;
    case ForceMode::Impulse:
      o->applyImpulse(Bt(f), rel);
      break;
    case ForceMode::VelocityChange:
      // Scaling by mass cancels the division inside applyImpulse, so f acts as a change of speed
      // while the offset still adds spin.
      o->applyImpulse(Bt(f * mass_), rel);
      break;
  }
}

}  // namespace engine
