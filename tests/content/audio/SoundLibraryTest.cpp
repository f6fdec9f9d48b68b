/*
 * Checks the sounds by their samples: each listed name must give a clip that is loud enough, stays
 * within full scale and differs from the others, and looping clips must join end to start without
 * a jump. The clips come from SoundLibrary's static cache, which the last test clears to compare a
 * rebuilt clip with the old one.
 */
#include "content/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
using content::SoundLibrary;

TEST(SoundLibrary, EverySoundOfTheManagerIsAudibleBoundedAndDistinct) {
  const std::set<std::string> needed = {"mm",
                                        "ss",
                                        "gp",
                                        "warningBeep",
                                        "spark",
                                        "robotOff",
                                        "cutScene1",
                                        "cutScene2",
                                        "cutScene3",
                                        "cutScene4",
                                        "cutScene6",
                                        "cutScene7",
                                        "cutScene8",
                                        "cutScene9",
                                        "ignitionFailure",
                                        "carEngine",
                                        "buttonClickSound",
                                        "enemyDieSound",
                                        "blastSound",
                                        "stampSound",
                                        "coinSound",
                                        "robotDeath",
                                        "carCrash",
                                        "dialogueBox",
                                        "levelComplete",
                                        "levelFail",
                                        "ouch",
                                        "flyTakeOff",
                                        "claimReward",
                                        "scrollSound",
                                        "miniGunFireSound",
                                        "rocketFireSound",
                                        "enemyFireSound",
                                        "landingSound",
                                        "boostSound",
                                        "lockOnSound",
                                        "lockedSound",
                                        "robotHitSound"};
  // Holds the samples of the clips checked so far. Whole vectors are compared value by value, so
  // only an exact copy counts as a duplicate; two sounds that are merely similar pass.
  std::set<std::vector<float>> seen;
  for (const std::string& name : needed) {
    auto clip = SoundLibrary::Get(name);
    // An ASSERT, because the lines after it use the clip; likewise an empty clip stops the test
    // before the mean divides by the sample count.
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    const auto& s = clip->samples();
    ASSERT_FALSE(s.empty()) << name;
    double sum = 0;
    float peak = 0;
    for (float v : s) sum += double(v) * v, peak = std::max(peak, std::abs(v));
    // The root mean square, because a plain average would cancel out: samples alternating between
    // 0.1 and -0.1 average 0 but give 0.1 here and pass. A steady 0.01 fails.
    EXPECT_GT(std::sqrt(sum / s.size()), 0.02) << name << " is too quiet";
    // The peak is taken from absolute values, so it covers negative samples too, and exactly 1 is
    // still allowed.
    EXPECT_LE(peak, 1.0f) << name << " clips";
    EXPECT_TRUE(seen.insert(s).second) << name << " duplicates another sound";
  }
  // An unknown name gives null, not a silent clip.
  EXPECT_EQ(SoundLibrary::Get("noSuchSound"), nullptr);
}

TEST(SoundLibrary, LoopingSoundsJoinWithoutAClick) {
  for (const char* name :
       {"mm", "ss", "gp", "warningBeep", "carEngine", "miniGunFireSound", "cutScene3"}) {
    ASSERT_TRUE(SoundLibrary::Loops(name)) << name;
    const auto& s = SoundLibrary::Get(name)->samples();
    // The step across the seam is no larger than the sound's own largest steps.
    float largest = 0;
    // A loop adds one more step, from the last sample back to the first. If the largest step
    // inside is 0.1, a clip that ends at 0.3 may start at 0.25 but not at 0.
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest) << name;
  }
  for (const char* name : {"enemyFireSound", "buttonClickSound", "levelComplete"})
    EXPECT_FALSE(SoundLibrary::Loops(name)) << name;
}

TEST(SoundLibrary, SoundsAreBuiltOnceAndReusedUntilTheCacheIsCleared) {
  auto first = SoundLibrary::Get("coinSound");
  // Compares the clip pointers, not the samples, so a second clip with equal content would fail.
  EXPECT_EQ(SoundLibrary::Get("coinSound"), first);
  SoundLibrary::ClearCache();
  auto rebuilt = SoundLibrary::Get("coinSound");
  // The old clip has to outlive the clearing, as first is still read below; while it exists, the
  // rebuilt clip cannot have the same address.
  EXPECT_NE(rebuilt, first);
  // The floats must match exactly, so a recipe that uses noise has to make the same noise on every
  // build.
  EXPECT_EQ(rebuilt->samples(), first->samples());  // the same recipe, the same sound
}

}  // namespace
