/*
 * Holds the listener as a raw pointer, with a weak life token that get() checks when the listener
 * is an engine::Lifetime.
 */
#include "game/services/RewardedListenerRef.h"

#include "engine/core/Lifetime.h"

namespace game {

void RewardedListenerRef::Set(RewardedVideoListenrer* listener) {
  listener_ = listener;
  tracked_ = false;
  life_.reset();
  if (auto* life = dynamic_cast<engine::Lifetime*>(listener)) {
    life_ = life->LifeToken();
    tracked_ = true;
  }
}

RewardedVideoListenrer* RewardedListenerRef::get() const {
  // A listener without a token is returned unchecked, so it must be replaced through Set before it
  // is destroyed.
  if (!listener_ || (tracked_ && life_.expired())) return nullptr;
  return listener_;
}

}  // namespace game
