/*
 * Keeps a looping clip from filling the log: names already warned about are remembered, separately
 * for each queue, and skipped from then on.
 */
#include "engine/anim/AnimationEventQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void AnimationEventQueue::ReportUnreceived(const GameObject& object, const std::string& name) {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.push_back(name);
  Log::Warning("Animation event \"" + name + "\" on \"" + object.Path() +
               "\" has no receiving operation");
}

}  // namespace engine
