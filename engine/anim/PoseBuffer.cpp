/*
 * Builds a pose per joint from weighted clip samples and writes it to the transforms. Bind fixes
 * the joint order that track indices and masks refer to. Each frame runs BeginFrame, then for each
 * layer BeginLayer, its AddClip calls and one merge, and finally Write. The per-channel sums
 * belong to the current layer, while the pose carries the result from one layer to the next, so
 * layer order affects the outcome.
 */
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
  // An empty mask lets every joint through; otherwise it needs one flag per joint, in Bind order.
  return !mask.empty() && !mask[i];
}

}  // namespace

Transform* PoseBuffer::FindJoint(Transform& root, std::string_view name) {
  if (name.empty()) return nullptr;
  if (name.find('/') != std::string_view::npos) return root.Find(name);
  if (root.gameObject().name() == name) return &root;
  // Among joints that share a name, the first one met depth first wins.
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
    // A name that is not found keeps its empty entry, so later joints still match their indices.
    if (!t) continue;
    Joint& j = joints_[i];
    j.object = &t->gameObject();
    j.rest = {t->localRotation(), t->localPosition(), t->localScale()};
    // Matching goes by object rather than by name or index, so the new list may be ordered
    // differently.
    for (const Joint& old : previous)
      if (old.object.get() == j.object.get()) {
        j.rest = old.rest;
        break;
      }
  }
}

void PoseBuffer::BeginFrame() {
  for (Joint& j : joints_) {
    // Starting from rest each frame keeps additive offsets from piling up over time.
    j.pose = j.rest;
    j.touched = false;
  }
}

void PoseBuffer::BeginLayer() {
  for (Joint& j : joints_) {
    // All zeros rather than the identity, because this is the start of a sum.
    j.sumRotation = Quaternion{0, 0, 0, 0};
    j.sumPosition = j.sumScale = Vector3{0};
    j.rotationWeight = j.positionWeight = j.scaleWeight = 0;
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
    // Tracks without a valid joint index are skipped.
    if (ji < 0 || static_cast<size_t>(ji) >= joints_.size()) continue;
    Joint& j = joints_[static_cast<size_t>(ji)];
    JointPose sample = j.rest;
    clip.SampleWrapped(t, time, sample);
    const JointTrack& track = tracks[t];
    // Channels are weighted separately, so a clip with only rotation keys leaves the joint's
    // position and scale to other clips or to the layers below.
    if (!track.rotation.empty()) {
      // All samples are aligned to the same pose rotation, so clips that store one rotation with
      // opposite signs do not cancel out.
      j.sumRotation += Aligned(sample.rotation, j.pose.rotation) * weight;
      j.rotationWeight += weight;
    }
    if (!track.position.empty()) {
      j.sumPosition += sample.position * weight;
      j.positionWeight += weight;
    }
    if (!track.scale.empty()) {
      j.sumScale += sample.scale * weight;
      j.scaleWeight += weight;
    }
  }
}

namespace {
// The layer's value of a vector channel: the weighted mean, completed by the pose below where
// the layer's motions cover the joint only in part.
Vector3 LayerValue(const Vector3& sum, float weight, const Vector3& below) {
  // A sum of 2 from a clip value of 4 at weight 0.5, over a pose value of 10, gives 2 + 5 = 7.
  // Weights totalling 1 or more are averaged instead.
  return weight < 1 ? sum + below * (1 - weight) : sum / weight;
}
}  // namespace

void PoseBuffer::MergeOverride(float weight, std::span<const char> mask) {
  if (weight <= 0) return;
  weight = std::min(weight, 1.f);
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint& j = joints_[i];
    if (Masked(mask, i)) continue;
    if (j.rotationWeight > 0) {
      Quaternion sum = j.sumRotation;
      // The missing share comes from the pose below, just as LayerValue does for vectors.
      if (j.rotationWeight < 1) sum += j.pose.rotation * (1 - j.rotationWeight);
      Quaternion layer = glm::normalize(sum);
      j.pose.rotation = weight >= 1 ? layer : Nlerp(j.pose.rotation, layer, weight);
      j.touched = true;
    }
    if (j.positionWeight > 0) {
      Vector3 p = LayerValue(j.sumPosition, j.positionWeight, j.pose.position);
      j.pose.position = glm::mix(j.pose.position, p, weight);
      j.touched = true;
    }
    if (j.scaleWeight > 0) {
      Vector3 sc = LayerValue(j.sumScale, j.scaleWeight, j.pose.scale);
      j.pose.scale = glm::mix(j.pose.scale, sc, weight);
      j.touched = true;
    }
  }
}

void PoseBuffer::MergeAdditive(float weight, std::span<const char> mask) {
  // Unlike the override merge, the weight has no upper cap here, so offsets can be applied at more
  // than full strength.
  if (weight <= 0) return;
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint& j = joints_[i];
    if (Masked(mask, i)) continue;
    // Additive clips hold offsets: from the identity (rotation), zero (position), one (scale).
    if (j.rotationWeight > 0) {
      Quaternion delta = glm::normalize(j.sumRotation / j.rotationWeight);
      // A layer whose clips cover the rotation only in part turns the joint by that part: coverage
      // 0.5 at weight 1 gives w = 0.5.
      float w = weight * std::min(j.rotationWeight, 1.f);
      // Multiplying on the right applies the offset in the joint's own rotated frame.
      j.pose.rotation = glm::normalize(j.pose.rotation * Nlerp(Quaternion{1, 0, 0, 0}, delta, w));
      j.touched = true;
    }
    if (j.positionWeight > 0) {
      j.pose.position += j.sumPosition / j.positionWeight * weight;
      j.touched = true;
    }
    if (j.scaleWeight > 0) {
      // Scale offsets are factors: 1.2 at weight 0.5 multiplies the scale by 1.1.
      j.pose.scale *= glm::mix(Vector3{1}, j.sumScale / j.scaleWeight, weight);
      j.touched = true;
    }
  }
}

void PoseBuffer::Write() {
  for (Joint& j : joints_) {
    // Joints that no layer touched keep whatever local pose their transform has now.
    if (!j.touched) continue;
    GameObject* o = j.object.get();
    // AddClip can mark a joint that Bind never found, so the object may be null here.
    if (!o) continue;
    Transform& t = o->transform();
    // A channel that already holds the wanted value is passed as null.
    t.SetLocalPose(t.localPosition() != j.pose.position ? &j.pose.position : nullptr,
                   t.localRotation() != j.pose.rotation ? &j.pose.rotation : nullptr,
                   t.localScale() != j.pose.scale ? &j.pose.scale : nullptr);
  }
}

}  // namespace engine
