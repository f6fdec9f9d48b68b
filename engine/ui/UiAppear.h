#pragma once
// Moves an element in each time it is shown: it fades from `fromAlpha`, slides from `slide` away
// and grows from `fromScale` to its place over `duration` seconds of unscaled time (so a screen
// shown over a paused game moves too), easing out, after `delay`. Only drawing moves: hit tests and
// layout queries see the element where it ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiAppear : public Component {
 public:
  float duration = 0.22f;  // seconds
  Vector2 slide{0, 40};    // canvas units, where it starts from relative to its place
  float fromScale = 0.96f;
  float fromAlpha = 0;
  float delay = 0;  // seconds it waits, as it starts, before moving (a row of buttons in turn)

  void OnEnable() override;
  // 0 when just shown .. 1 when in place, eased.
  float Progress() const;

 private:
  double shownAt_ = 0;
};

}  // namespace engine
