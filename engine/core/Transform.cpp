/*
 * Stores each pose relative to the parent and derives world values on demand. A setter changes the
 * local values and marks the subtree stale; the next world getter recomputes, asking the parent
 * first and so refreshing the chain from the top down. World setters convert into the parent's
 * space before storing, so the local values remain the source of the pose. Parent and child links
 * point both ways and change together in SetParent, which then tells the owner.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// The stamp is taken even when this transform is already dirty, so repeated changes without a read
// between them still raise poseVersion().
void Transform::MarkDirty() {
  changed_ = ++anyPoseVersion_;
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkSubtreeDirty();
}

// Climbs through stale parents and stops at the first fresh one, whose cached version already
// covers its ancestors.
uint64_t Transform::ChainVersion() const {
  return parent_ ? std::max(changed_, parent_->poseVersion()) : changed_;
}

void Transform::Recompute() const {
  Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    // A per-axis product: it leaves out the skew that a rotated child of an unevenly scaled parent
    // gets in the matrix.
    worldScale_ = parent_->lossyScale() * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  version_ = ChainVersion();
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPose(const Vector3* position, const Quaternion* rotation,
                             const Vector3* scale) {
  if (position) localPosition_ = *position;
  if (rotation) localRotation_ = glm::normalize(*rotation);
  if (scale) localScale_ = *scale;
  if (position || rotation || scale) MarkDirty();
}
Vector3 Transform::localEulerAngles() const {
  return Quat::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
  SetLocalRotation(Quat::Euler(d));
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) Recompute();
  return world_;
}
Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
  return Vector3(localToWorldMatrix()[3]);
}
Quaternion Transform::rotation() const {
  if (dirty_) Recompute();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  if (dirty_) Recompute();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
  // A parent at x = 10 with scale 2 and no rotation turns world x = 14 into local x = 2.
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1)) : p;
  MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // As SetRotation then SetPosition, with one mark of the transforms below.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1)) : p;
  MarkDirty();
}
Vector3 Transform::eulerAngles() const {
  return Quat::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& d) {
  SetRotation(Quat::Euler(d));
}

Vector3 Transform::forward() const {
  return rotation() * Vec3::forward;
}
Vector3 Transform::right() const {
  return rotation() * Vec3::right;
}
Vector3 Transform::up() const {
  return rotation() * Vec3::up;
}
void Transform::SetForward(const Vector3& d) {
  SetRotation(Quat::LookRotation(d));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
  return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Rotate(const Vector3& e, Space space) {
  Quaternion r = Quat::Euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (Vec3::SqrMagnitude(d) > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  // Read before the links change, since these getters go through the old parent.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent has 0 takes
    // the world figure, to avoid dividing by zero.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                          ps.z != 0 ? ws.z / ps.z : ws.z);
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * wr : wr);
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(wp, 1)) : wp;
  }
  // Needed even when the world pose is kept: the ancestors are different now, so the cached values
  // and version are out of date.
  MarkDirty();
  owner_.OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Takes the first child of each name and does not backtrack: with two children called Arm,
// "Arm/Hand" looks only in the first. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // The range is that of the list without this transform: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The count is one too many once this transform is taken out, and the clamp brings it back: with
  // 3 children, 3 becomes 2.
  if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
