#pragma once
// The ads facade's reference to the screen waiting for a rewarded video. The listener is
// usually a screen component: once that component is destroyed with its scene the reference
// reads as none rather than dangling.
#include <memory>

#include "game/services/RewardedVideoListenrer.h"

namespace game {

class RewardedListenerRef {
 public:
  void Set(RewardedVideoListenrer* listener);
  RewardedVideoListenrer* get() const;
  bool wasSet() const { return listener_ != nullptr; }

 private:
  RewardedVideoListenrer* listener_ = nullptr;
  std::weak_ptr<const void> life_;
  bool tracked_ = false;
};

}  // namespace game
