#pragma once
// Pauses the game under a full-screen video: the time scale drops to 0 (the previous scale is
// restored afterwards) and sound is paused through the audio hook, which the app wires to its
// audio system. Begin and End pair; a second Begin before End does nothing.
#include <functional>

namespace engine {

class MediaPause {
 public:
  static inline std::function<void(bool paused)> audioHook;

  static void Begin();
  static void End();
};

}  // namespace engine
