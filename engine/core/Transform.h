#pragma once
// Position, rotation and scale of a game object in its parent's space, with world accessors.
// World values are cached and recomputed when this transform or an ancestor changes;
// poseVersion() grows with every such change, so followers (physics, renderer) can skip work.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner), changed_(++anyPoseVersion_) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  // Sets whichever of the local position, rotation and scale are given (null: kept) as one
  // change, so the transforms below are marked once (an animation writing a skeleton's joints).
  void SetLocalPose(const Vector3* position, const Quaternion* rotation, const Vector3* scale);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& direction);  // rotates so that forward points along it

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& up = Vec3::up);

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a relative path of child names ("Arm/Hand"); inactive ones included.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  uint64_t poseVersion() const { return dirty_ ? ChainVersion() : version_; }
  // Grows whenever any transform's pose changes: followers of many transforms can tell at a
  // glance that none moved.
  static uint64_t anyPoseVersion() { return anyPoseVersion_; }

 private:
  friend class Scene;
  void MarkDirty();
  void MarkSubtreeDirty();
  uint64_t ChainVersion() const;
  void Recompute() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};

  // Dirty: the world values are stale. A dirty transform's descendants are all dirty too (a
  // transform is only recomputed after its parent), so marking stops at one already dirty.
  mutable bool dirty_ = true;
  mutable Matrix4 world_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1};
  // The pose version is the newest change among this transform and its ancestors: `changed_` is
  // the anyPoseVersion_ of this one's own last change, `version_` the whole chain's, kept while
  // the world values are fresh and found up the chain while they are stale.
  mutable uint64_t version_ = 0;
  static inline uint64_t anyPoseVersion_ = 1;
  uint64_t changed_;
};

}  // namespace engine
