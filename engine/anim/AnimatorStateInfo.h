#pragma once
// What a layer of an animator is playing, by value: names and the tag are kept as hashes, so a
// copy stays meaningful after the controller is swapped or released.
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
  uint64_t fullPathHash = 0;   // "WalkTree.TreeW"
  uint64_t shortNameHash = 0;  // "TreeW"
  uint64_t layerPathHash = 0;  // "Base Layer.WalkTree.TreeW"
  uint64_t tagHash = 0;
  float normalizedTime = 0;  // integer part: completed loops; keeps growing past 1
  float length = 0;          // seconds of one pass at speed 1
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;
  bool valid = false;  // false when the layer has no such state (no transition, no controller)

  bool IsName(std::string_view name) const {
    if (!valid) return false;
    uint64_t h = AnimatorHash(name);
    return h == fullPathHash || h == shortNameHash || h == layerPathHash;
  }
  bool IsTag(std::string_view tag) const { return valid && AnimatorHash(tag) == tagHash; }
};

// The IK goals a script may set in OnAnimatorIK.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

}  // namespace engine
