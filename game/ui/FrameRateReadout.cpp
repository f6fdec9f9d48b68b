/*
 * Counts frames against real time while the readout is visible and rewrites its text once per
 * window. Apply sets the visibility from the player's option, and Update takes that active state
 * as its own switch.
 */
#include "game/ui/FrameRateReadout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Strings.h"
#include "game/state/PlayerOptions.h"

namespace game {

void FrameRateReadout::OnEnable() {
  PlayerOptions::OnChanged += {this, &FrameRateReadout::Apply};
  Apply();
}

void FrameRateReadout::OnDisable() {
  PlayerOptions::OnChanged -= {this, &FrameRateReadout::Apply};
}

void FrameRateReadout::Apply() {
  const bool on = PlayerOptions::ShowFrameRate();
  if (readout && readout->activeSelf() != on) readout->SetActive(on);
}

void FrameRateReadout::Update() {
  if (!readout || !readout->activeSelf()) {
    // Starting afresh keeps a reading from mixing in time from before it was hidden.
    counted_ = 0, frames_ = 0;
    return;
  }
  counted_ += Time::unscaledDeltaTime();
  ++frames_;
  // An empty text is filled at once instead of after the first window.
  if (counted_ < kWindow && !text->text.empty()) return;
  // 30 frames in 0.5 s read 60, and the floor prevents a division by zero.
  const long fps = std::lround(frames_ / std::max(counted_, 1e-6));
  std::string shown = Strings::Get("frameRate.readout");
  if (const size_t at = shown.find("{fps}"); at != std::string::npos)
    shown.replace(at, 5, std::to_string(fps));
  text->text = std::move(shown);
  counted_ = 0, frames_ = 0;
}

}  // namespace game
