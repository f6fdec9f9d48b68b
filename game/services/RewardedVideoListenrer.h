#pragma once
// What a screen implements to be told that the rewarded video it asked for was watched to the
// end; it grants its reward there.
namespace game {

class RewardedVideoListenrer {
 public:
  virtual ~RewardedVideoListenrer() = default;
  virtual void RewardedVideoComplete() = 0;
};

}  // namespace game
