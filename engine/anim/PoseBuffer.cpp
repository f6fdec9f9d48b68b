#include "engine/anim/PoseBuffer.h"

#include <algorithm>

namespace engine {
namespace {

// Quaternions q and -q are one rotation; sum them on the same side so blends take the short way.
Quaternion Aligned(const Quaternion& q, const Quaternion& reference) {
  return glm::dot(q, reference) < 0 ? -q : q;
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(a * (1 - t) + Aligned(b, a) * t);
}

bool Masked(std::span<const char> mask, size_t i) {
  return !mask.empty() && !mask[i];
}

}  // namespace

Transform* PoseBuffer::FindJoint(Transform& root, std::string_view name) {
  if (name.empty()) return nullptr;
  if (name.find('/') != std::string_view::npos) return root.Find(name);
  if (root.gameObject().name() == name) return &root;
  for (Transform* c : root.children())
    if (Transform* t = FindJoint(*c, name)) return t;
  return nullptr;
}

void PoseBuffer::Bind(Transform& root, std::span<const std::string> names) {
  // A joint bound before keeps the rest pose it had then, not the animated pose it has now.
  std::vector<Joint> previous = std::move(joints_);
  joints_.assign(names.size(), Joint{});
  for (size_t i = 0; i < names.size(); ++i) {
    Transform* t = FindJoint(root, names[i]);
    if (!t) continue;
    Joint& j = joints_[i];
    j.object = &t->gameObject();
    j.restRotation = t->localRotation();
    j.restPosition = t->localPosition();
    for (const Joint& old : previous)
      if (old.object.get() == j.object.get()) {
        j.restRotation = old.restRotation;
        j.restPosition = old.restPosition;
        break;
      }
  }
}

void PoseBuffer::BeginFrame() {
  for (Joint& j : joints_) {
    j.rotation = j.restRotation;
    j.position = j.restPosition;
    j.touched = false;
  }
}

void PoseBuffer::BeginLayer() {
  for (Joint& j : joints_) {
    j.sumRotation = Quaternion{0, 0, 0, 0};
    j.sumPosition = Vector3{0};
    j.rotationWeight = 0;
    j.positionWeight = 0;
  }
}

void PoseBuffer::AddClip(const AnimationClip& clip, std::span<const int> trackJoints, float time,
                         float weight) {
  if (weight <= 0) return;
  const auto& tracks = clip.tracks();
  time = clip.WrapTime(time);
  const size_t n = std::min(tracks.size(), trackJoints.size());
  for (size_t t = 0; t < n; ++t) {
    const int ji = trackJoints[t];
    if (ji < 0 || static_cast<size_t>(ji) >= joints_.size()) continue;
    Joint& j = joints_[static_cast<size_t>(ji)];
    Quaternion q = j.restRotation;
    Vector3 p = j.restPosition;
    clip.SampleWrapped(t, time, q, p);
    j.sumRotation += Aligned(q, j.rotation) * weight;
    j.rotationWeight += weight;
    if (!tracks[t].positions.empty()) {
      j.sumPosition += p * weight;
      j.positionWeight += weight;
    }
  }
}

void PoseBuffer::MergeOverride(float weight, std::span<const char> mask) {
  if (weight <= 0) return;
  weight = std::min(weight, 1.f);
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint& j = joints_[i];
    if (j.rotationWeight <= 0 || Masked(mask, i)) continue;
    // Where this layer's motions cover a joint only in part, the rest is the pose below.
    Quaternion sum = j.sumRotation;
    if (j.rotationWeight < 1) sum += j.rotation * (1 - j.rotationWeight);
    Quaternion layer = glm::normalize(sum);
    j.rotation = weight >= 1 ? layer : Nlerp(j.rotation, layer, weight);
    if (j.positionWeight > 0) {
      Vector3 p = j.sumPosition;
      if (j.positionWeight < 1)
        p += j.position * (1 - j.positionWeight);
      else
        p /= j.positionWeight;
      j.position = glm::mix(j.position, p, weight);
    }
    j.touched = true;
  }
}

void PoseBuffer::MergeAdditive(float weight, std::span<const char> mask) {
  if (weight <= 0) return;
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint& j = joints_[i];
    if (j.rotationWeight <= 0 || Masked(mask, i)) continue;
    // Additive clips hold offsets from the identity (rotation) and from zero (position).
    Quaternion delta = glm::normalize(j.sumRotation / j.rotationWeight);
    float w = weight * std::min(j.rotationWeight, 1.f);
    j.rotation = glm::normalize(j.rotation * Nlerp(Quaternion{1, 0, 0, 0}, delta, w));
    if (j.positionWeight > 0) j.position += j.sumPosition / j.positionWeight * weight;
    j.touched = true;
  }
}

void PoseBuffer::Write() {
  for (Joint& j : joints_) {
    if (!j.touched) continue;
    GameObject* o = j.object.get();
    if (!o) continue;
    Transform& t = o->transform();
    if (t.localRotation() != j.rotation) t.SetLocalRotation(j.rotation);
    if (t.localPosition() != j.position) t.SetLocalPosition(j.position);
  }
}

}  // namespace engine
