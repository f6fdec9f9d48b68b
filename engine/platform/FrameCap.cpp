/*
 * Holds the cap in memory and passes both loaded and newly set values through Normalize, so Get
 * returns only 0, 30 or 60.
 */
#include "engine/platform/FrameCap.h"

#include "engine/prefs/Prefs.h"

namespace engine {
namespace {
int cap = FrameCap::kDefault;
}  // namespace

int FrameCap::Get() {
  return cap;
}

void FrameCap::Load() {
  cap = Normalize(Prefs::GetInt(key, kDefault));
}

void FrameCap::Set(int fps) {
  cap = Normalize(fps);
  Prefs::SetInt(key, cap);
}

}  // namespace engine
