#pragma once
// The attention animation of a button: its scale swells and shrinks around `restScale` while
// playing, in unscaled time so it runs under any time scale. Stop leaves the scale where it was;
// callers set the scale they want next.
#include "game/Prelude.h"

namespace game {

class ButtonPulse : public Component {
 public:
  float amplitude = 0.12f;  // fraction of the rest size
  float period = 0.9f;      // seconds per swell
  float restScale = 1;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  void Update() override;

 private:
  bool playing_ = false;
  double phase_ = 0;
};

}  // namespace game
