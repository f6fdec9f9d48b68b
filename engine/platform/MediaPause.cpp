/*
 * Sets the time scale to 0 and back; gActive protects the saved scale, since a second Begin would
 * save 0 and End would then restore 0.
 */
#include "engine/platform/MediaPause.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
bool gActive = false;
float gSavedScale = 1;
}  // namespace

void MediaPause::Begin() {
  if (gActive) return;
  gActive = true;
  gSavedScale = Time::timeScale();
  Time::SetTimeScale(0);
  if (audioHook) audioHook(true);
}

void MediaPause::End() {
  if (!gActive) return;
  gActive = false;
  Time::SetTimeScale(gSavedScale);
  if (audioHook) audioHook(false);
}

}  // namespace engine
