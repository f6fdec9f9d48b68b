#pragma once
// The clips of the jointed figure (HumanFigure.h), shared by every figure: with a weapon
// "idle", "walk", "run", "shoot" (raise, aim, the shot's recoil at 0.35 s), "hit" and "death"
// (a fall onto the back, held); unarmed "stride" (a walk, the arms swinging) and "flee" (a run,
// the arms pumping). Every key sets every joint the clips move, and the hips' height, so no
// clip inherits another's pose.
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace content {

// The named clip, built once; null for a name not listed above.
std::shared_ptr<const engine::AnimationClip> FigureClip(std::string_view name);

}  // namespace content
