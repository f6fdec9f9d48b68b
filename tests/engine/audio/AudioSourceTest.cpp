/*
 * Plays synthesized tones through the engine's audio system and judges them by the loudness of the
 * rendered mix and by each source's clock. With the loopback device, rendering is what makes
 * playback time pass, so an Rms call both measures the sound and moves the sources on. Volume and
 * position changes are followed by a world Frame, which hands them to the device, and a Settle,
 * which renders past the fade, before the next measurement. The device is declared ahead of the
 * world, so the world is torn down while its audio system is still registered.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/engine/audio/LoopbackAudio.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::LoopbackAudio;
using testing_support::TestWorld;

// A sine of amplitude 0.5 has an RMS of about 0.35 before mixing, well above the 0.1 that counts
// as audible here. 440 Hz fits whole periods into the looped lengths, 88 in 0.2 s, so a loop joins
// its start without a jump.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.5f, int rate = 22050) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(6.2831853f * 440.0f * i / rate);
  return AudioClip::Create("tone", 1, rate, std::move(s));
}

// The new object holds the source, so callers must not delete the pointer. A null clip is fine for
// a source that only plays one-shots, which bring their own clip.
AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Source") {
  auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
  source->clip = std::move(clip);
  return source;
}

TEST(AudioSource, VolumeScalesTheMixAndZeroIsSilent) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  AudioSource* source = MakeSource(Tone(2));
  source->loop = true;
  source->Play();
  const float full = audio.Rms(0.2);
  source->volume = 0.25f;
  w.Frame();  // volume changes reach the device at the end of the frame
  audio.Settle();
  const float quarter = audio.Rms(0.2);
  source->volume = 0;
  w.Frame();
  audio.Settle();
  EXPECT_GT(full, 0.1f);
  // RMS grows linearly with gain, so the ratio of two measurements gives the volume whatever level
  // the device mixes at.
  EXPECT_NEAR(quarter / full, 0.25f, 0.05f);
  EXPECT_LT(audio.Rms(0.2), 1e-4f);
}

TEST(AudioSource, PauseThenPlayResumesWhereItStopped) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  AudioSource* source = MakeSource(Tone(3));
  source->Play();
  audio.Rms(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  const float at = source->time();
  EXPECT_LT(audio.Rms(0.5), 1e-4f);  // silent while paused
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), at, 0.01f);
  EXPECT_NEAR(at, 0.5f, 0.05f);
  audio.Rms(0.5);
  // Only 0.5 s before the pause and 0.5 s after it count; had the paused render moved the clock
  // too, this would read 1.5.
  EXPECT_NEAR(source->time(), 1.0f, 0.05f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST(AudioSource, OneShotsOverlapAndAddUp) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  auto clip = Tone(1.0f, 0.3f);
  AudioSource* source = MakeSource(nullptr);
  source->PlayOneShot(clip, 1);
  const float one = audio.Rms(0.1);
  source->PlayOneShot(clip, 1);  // 0.1 s later: both play, partly in phase
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  const float two = audio.Rms(0.1);
  // Two equal tones double the RMS when in phase and give about 1.41 times a quarter period apart,
  // so 1.2 tolerates a shifted start but not one shot replacing the other.
  EXPECT_GT(two, one * 1.2f);
  // The second shot starts at 0.1 s and ends at 1.1 s; this brings the rendered total to 1.2 s,
  // past both.
  audio.Rms(1.0);
  w.Frame();
  EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST(AudioSource, NonLoopingClipEndsAndLoopingClipWraps) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  AudioSource* once = MakeSource(Tone(0.2f), "Once");
  AudioSource* looping = MakeSource(Tone(0.2f), "Loop");
  looping->loop = true;
  once->Play();
  looping->Play();
  audio.Rms(0.5);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  // After 0.5 s a 0.2 s clip has wrapped twice, so the clock must stay within the clip rather than
  // add up.
  EXPECT_LT(looping->time(), 0.2f);
}

TEST(AudioSource, DistantSpatialSourceIsQuieterThanANearOne) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  GameObject::Create("Ears")->AddComponent<AudioListener>();
  AudioSource* source = MakeSource(Tone(2));
  source->loop = true;
  source->spatialBlend = 1;
  source->minDistance = 2;
  source->maxDistance = 100;
  source->transform().SetPosition({0, 0, 1});
  source->Play();
  w.Frame();
  audio.Settle();
  const float near = audio.Rms(0.2);
  source->transform().SetPosition({0, 0, 40});
  w.Frame();
  audio.Settle();
  const float far = audio.Rms(0.2);
  EXPECT_LT(far, near * 0.2f);
  // At 40, still inside maxDistance, the sound must be attenuated but not cut off.
  EXPECT_GT(far, 0);
}

TEST(AudioSystem, AppPauseHaltsEverySourceAndResumesIt) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  TestWorld w;
  AudioSource* source = MakeSource(Tone(2));
  source->Play();
  audio.Rms(0.3);
  AudioSystem::SetPaused(true);
  EXPECT_LT(audio.Rms(0.3), 1e-4f);
  AudioSystem::SetPaused(false);
  EXPECT_GT(audio.Rms(0.3), 0.1f);
  // 0.3 s before the pause plus 0.3 s after it; the 0.3 s rendered while paused must not count.
  EXPECT_NEAR(source->time(), 0.6f, 0.05f);
}

TEST(AudioSystem, NullDeviceKeepsClocksSoLogicAndDumpsWork) {
  AudioSystem null(AudioSystem::Device::Null);
  Runtime::Instance().AddSystem(&null);
  {
    // The inner scope ends the world before the system is removed, and the removal comes before
    // the stack-held system dies.
    TestWorld w;
    AudioSource* source = MakeSource(Tone(0.5f), "Beep");
    source->Play();
    // Nothing is rendered here, so the clock has to advance with the frames alone.
    w.Seconds(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 0.03f);
    EXPECT_EQ(AudioSystem::PlayingSourceNames(), std::vector<std::string>{"Beep"});
    w.Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioSystem::PlayingSourceNames().empty());
  }
  Runtime::Instance().RemoveSystem(&null);
}

TEST(AudioSource, DisablingTheObjectStopsItAndEnablingPlaysOnAwake) {
  TestWorld w;
  AudioSource* source = MakeSource(Tone(1));
  // Set after the component was added, so the object is switched off and on to give the flag an
  // enabling to act on.
  source->playOnAwake = true;
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace

namespace {
using namespace engine;
using testing_support::LoopbackAudio;

TEST(AudioSource, SpatialSourceFollowsTheListener) {
  LoopbackAudio audio;
  ASSERT_TRUE(audio.available());
  testing_support::TestWorld w;
  GameObject* ears = GameObject::Create("Ears");
  ears->AddComponent<AudioListener>();
  AudioSource* source = MakeSource(Tone(2));
  source->loop = true;
  source->spatialBlend = 1;
  source->minDistance = 2;
  source->transform().SetPosition({0, 0, 40});
  source->Play();
  w.Frame();
  audio.Settle();
  const float far = audio.Rms(0.2);
  // Moving the ears instead of the source shortens the distance from 40 to 1, which shows that the
  // listener's position is tracked as well.
  ears->transform().SetPosition({0, 0, 39});
  w.Frame();
  audio.Settle();
  EXPECT_GT(audio.Rms(0.2), far * 5);
}

}  // namespace
