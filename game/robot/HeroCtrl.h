#pragma once
// The robot's motion controller on foot and in flight. For now it carries the members the
// gameplay hub drives (stick axes, combat pulse, boost speeds, flight and pick-up requests) and
// the event that reports the end of a flight switch; the motion itself is built on top of these.
#include "game/Prelude.h"

namespace game {

class HeroCtrl : public Component {
 public:
  using FlyingStopped = Delegate<>;
  static inline Event<FlyingStopped> RobotFlyingStopped;

  float h = 0, v = 0;  // stick axes of this step
  bool doCombat = false;
  float moveSpeed = 1.5f;
  float animSpeed = 1.2f;
  float flySpeed = 7.5f;
  float flyRotSpeed = 1;
  float flyDrag = 1.4f;

  // Flight requests; PlayerState is true while the robot is in flight.
  void StartFlying() { flying_ = true; }
  void StopFlying() { flying_ = false; }
  bool PlayerState() const { return flying_; }
  void PickUpPerson() { ++pickUpRequests; }
  void GotoNormalMode() { StopFlying(); }
  int pickUpRequests = 0;

 private:
  bool flying_ = false;
};

}  // namespace game
