#pragma once
// A dog on four jointed legs: "DogBody" (body, head and tail, 0.5 m up) with "DogLegFL",
// "DogLegFR", "DogLegBL" and "DogLegBR" at the shoulders and hips, each leg one shared mesh.
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace content {

// A dog standing at `parent`'s origin facing +Z.
engine::GameObject* BuildDog(engine::Transform& parent, const std::string& name);

// Adds a dog's gallop to a copy of `clip`, at the clip's own length, so that one clip
// moves a runner and the dog at its side together.
std::shared_ptr<const engine::AnimationClip> WithGallop(const engine::AnimationClip& clip);

}  // namespace content
