#pragma once
// Clip events met during one evaluation, fired afterwards (when the pose is done) by calling
// the named operation on every component of the object. An event nobody receives is reported
// once per name.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class AnimationEventQueue {
 public:
  void Push(const AnimationEvent& e) { pending_.push_back(&e); }
  void Clear() { pending_.clear(); }
  bool empty() const { return pending_.empty(); }

  // `stillValid()` is asked after each handler: once false (the handler swapped clips away or
  // switched the player off), the rest are dropped. The events' clips must outlive the call.
  template <typename F>
  void Fire(GameObject& object, F&& stillValid) {
    for (size_t i = 0; i < pending_.size(); ++i) {
      const std::string& name = pending_[i]->functionName;
      if (!object.SendMessage(name)) ReportUnreceived(object, name);
      if (!stillValid()) break;
    }
    pending_.clear();
  }

 private:
  void ReportUnreceived(const GameObject& object, const std::string& name);
  std::vector<const AnimationEvent*> pending_;
  std::vector<std::string> warned_;
};

}  // namespace engine
