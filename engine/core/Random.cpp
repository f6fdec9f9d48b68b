/*
 * Advances one process-wide 64-bit state and derives integers, floats and vectors from it. The
 * same seed followed by the same calls gives the same values, and an extra draw anywhere shifts
 * the later ones.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
uint64_t state = 0x853c49e6748fea9bULL;
const uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::InitState(uint64_t seed) {
  state = 0;
  NextUInt();
  state += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = state;
  state = old * 6364136223846793005ULL + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // Rotates right by 0 to 31 bits. The mask turns the left shift into 0 when rot is 0, since
  // shifting by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Takes the high half of the product instead of a remainder: for Range(0, 10) a draw of
  // 0x80000000 gives 5 and the largest draw gives 9, so hi is not reached.
  return lo + static_cast<int>((static_cast<uint64_t>(NextUInt()) * span) >> 32);
}

float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    // Drops points in the corners of the cube. About 52% of tries are kept, so the number of draws
    // used varies from call to call.
    if (Vec3::SqrMagnitude(v) <= 1.f) return v;
  }
}

}  // namespace engine
