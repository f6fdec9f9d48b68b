#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/LoopbackAudio.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::LoopbackAudio;
using testing_support::TestWorld;

std::vector<float> Ramp(size_t n) {
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<float>(i % 100) / 100.0f;
  return s;
}

// A synthesized sound, counting how often it is made.
std::shared_ptr<AudioClip> Deferred(int& made, int channels = 2) {
  return AudioClip::CreateDeferred("made", channels, 8000, [&made] {
    ++made;
    return Ramp(801);  // an odd count: a stereo clip keeps whole frames
  });
}

TEST(AudioClipRelease, AReleasedClipKeepsItsLengthAndMakesTheSameSamplesAgain) {
  int made = 0;
  auto clip = Deferred(made);
  const std::vector<float> first = clip->samples();
  ASSERT_EQ(first.size(), 800u);
  clip->ReleaseSamples();
  EXPECT_FALSE(clip->samplesHeld());
  EXPECT_EQ(clip->frames(), 400u);
  EXPECT_FLOAT_EQ(clip->length(), 0.05f);
  EXPECT_EQ(made, 1);  // the length needs no samples
  EXPECT_EQ(clip->samples(), first);
  EXPECT_TRUE(clip->samplesHeld());
  EXPECT_EQ(made, 2);
}

TEST(AudioClipRelease, AClipMadeFromGivenSamplesKeepsThem) {
  auto clip = AudioClip::Create("given", 1, 8000, Ramp(10));
  clip->ReleaseSamples();
  EXPECT_TRUE(clip->samplesHeld());
  EXPECT_EQ(clip->samples(), Ramp(10));
}

// Once a sound device holds a clip, the clip's own copy goes, and the sound still plays.
TEST(AudioClipRelease, TheDeviceTakesTheSamplesOverWhenAClipFirstPlays) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  int made = 0;
  auto clip = AudioClip::CreateDeferred("tone", 1, 22050, [&made] {
    ++made;
    std::vector<float> s(22050);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / 22050);
    return s;
  });
  auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->Play();
  w.Frame();
  EXPECT_GT(audio.Rms(0.2), 0.1f);
  EXPECT_FALSE(clip->samplesHeld());
  source->Stop();
  source->Play();  // played again from the device's copy: nothing is made twice
  w.Frame();
  EXPECT_GT(audio.Rms(0.2), 0.1f);
  EXPECT_EQ(made, 1);
}

}  // namespace
