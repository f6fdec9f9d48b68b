#pragma once
// The frame rate the windowed loop holds the game to: 30 or 60 frames a second (60 feels
// smoother, 30 spares a phone's battery), or none. Saved under "FrameRateCap" (default 60) so it
// holds at the next start; a change paces the very next frame.
#include <string_view>

namespace engine {

class FrameCap {
 public:
  static constexpr std::string_view key = "FrameRateCap";
  static constexpr int kDefault = 60;

  static int Get();
  // Takes the saved value (the store must be open).
  static void Load();
  // Sets and saves it.
  static void Set(int fps);
  // The cap a wish comes to: none for 0 or less, 30 up to 30, 60 above.
  static int Normalize(int fps) { return fps <= 0 ? 0 : (fps <= 30 ? 30 : 60); }
};

}  // namespace engine
