#pragma once
// The joints an animating component drives, found by name under its object, and the pose it
// builds for them each frame: layers accumulate weighted clip samples, then merge into the
// result (override or additive); only joints some layer touched are written back.
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class PoseBuffer {
 public:
  // A joint by name among `root` and its descendants (depth first), or by "a/b" path.
  static Transform* FindJoint(Transform& root, std::string_view name);

  // Finds each name (or "a/b" path) under `root` and records the joints' rest pose.
  void Bind(Transform& root, std::span<const std::string> jointNames);
  size_t size() const { return joints_.size(); }
  bool bound(size_t joint) const { return joints_[joint].object.get() != nullptr; }

  void BeginFrame();  // result = rest pose, nothing touched
  void BeginLayer();
  // Adds clip's samples at `time` with `weight`; trackJoints maps its tracks to joints.
  void AddClip(const AnimationClip& clip, std::span<const int> trackJoints, float time,
               float weight);
  // mask: joint flags (empty for all joints).
  void MergeOverride(float weight, std::span<const char> mask);
  void MergeAdditive(float weight, std::span<const char> mask);
  void Write();  // touched joints to their transforms

 private:
  struct Joint {
    Handle<GameObject> object;
    JointPose rest;
    JointPose pose;
    bool touched = false;
    // This layer's weighted sums per channel.
    Quaternion sumRotation{0, 0, 0, 0};
    Vector3 sumPosition{0};
    Vector3 sumScale{0};
    float rotationWeight = 0;
    float positionWeight = 0;
    float scaleWeight = 0;
  };
  std::vector<Joint> joints_;
};

}  // namespace engine
