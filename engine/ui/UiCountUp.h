#pragma once
// Draws the number in its object's Text counting up: from 0 each time the element is shown, and
// from the number on show whenever the value grows; a value that falls shows at once. The Text
// keeps the true value (what the game and its readers see); only the drawing counts. The first
// run of digits is the number; what stands around it ("+", " COINS") is kept.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class UiCountUp : public Component {
 public:
  float duration = 0.7f;  // seconds of unscaled time for a whole count

  void OnEnable() override;
  void LateUpdate() override;
  // What to draw in place of the Text's own string; null when that shows as it is.
  const std::string* Shown() const { return counting_ ? &shown_ : nullptr; }

 private:
  void Follow(bool fromZero);
  std::string seen_;  // the Text's string the count was set up for
  long long from_ = 0, to_ = 0;
  double startedAt_ = 0;
  bool counting_ = false;
  std::string shown_;
};

}  // namespace engine
