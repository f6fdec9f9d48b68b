/*
 * Plays clips through Animation and reads the result back as a leg angle, a playing flag or an
 * event count. Each test declares an AnimationSystemScope, then a TestWorld whose callback builds
 * the figure, and then steps time in seconds or frames before it checks. The scope comes first, so
 * it outlives the world. Together the tests cover starting, wrapping, fading, layering, stopping
 * and posing at a lower rate.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestKit.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace animtest;
using testing_support::TestWorld;

namespace {

// A soldier with "walk" (loop, leg swings to 60 degrees) and "death" (once, 0.5 s, leg to -90).
struct Soldier {
  GameObject* object = nullptr;
  GameObject* leg = nullptr;
  Animation* anim = nullptr;
  Probe* probe = nullptr;
};

Soldier MakeSoldier() {
  Soldier s;
  s.object = GameObject::Create("Soldier");
  s.leg = GameObject::Create("Leg", &s.object->transform());
  auto walk = Clip("walk", 1, true);
  walk->AddEulerKey("Leg", 0, {0, 0, 0});
  walk->AddEulerKey("Leg", 0.5f, {60, 0, 0});
  walk->AddEulerKey("Leg", 1, {0, 0, 0});
  auto death = Clip("death", 0.5f, false);
  // A single key holds its pose for the whole clip, so the leg reads the same at any time and a
  // fade towards it has a fixed target.
  death->AddEulerKey("Leg", 0, {-90, 0, 0});
  death->AddEvent(0.5f, "Dead");
  s.anim = s.object->AddComponent<Animation>();
  s.anim->AddClip(walk);
  s.anim->AddClip(death);
  s.anim->clip = walk;
  s.probe = s.object->AddComponent<Probe>();
  s.probe->Listen("Dead");
  return s;
}

// Quat::Angle has no sign, so death's -90 degrees reads as 90 here and walk's swing reads as 0 to
// 60.
float LegPitch(const Soldier& s) {
  return Quat::Angle(s.leg->transform().localRotation(), Quat::identity);
}

}  // namespace

TEST(Animation, PlaysItsDefaultClipAtStartAndDrivesTheJoint) {
  AnimationSystemScope sys;
  Soldier s;
  TestWorld w([&](Scene&) { s = MakeSoldier(); });
  // 0.25 s is halfway between the keys at 0 and 0.5 s, hence 30 of the 60 degrees.
  w.Seconds(0.25);
  EXPECT_TRUE(s.anim->IsPlaying("walk"));
  EXPECT_TRUE(s.anim->isPlaying());
  EXPECT_NEAR(LegPitch(s), 30, 1.5f);
  (*s.anim)["walk"]->speed = 0;
  // Speed 0 freezes the clip's time. At 120 degrees a second, five frames of 1/60 s would
  // otherwise swing the leg on by 10 degrees.
  w.Frames(5);
  EXPECT_NEAR(LegPitch(s), 30, 1.5f);
}

TEST(Animation, WrapOnceStopsAtTheEndAndFiresItsEndEventOnce) {
  AnimationSystemScope sys;
  Soldier s;
  TestWorld w([&](Scene&) { s = MakeSoldier(); });
  // Both clips share a layer, so playing one stops the other at once, before a frame has run.
  ASSERT_TRUE(s.anim->Play("death"));
  EXPECT_FALSE(s.anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ((*s.anim)["death"]->length(), 0.5f);
  // The checks bracket the 0.5 s end: 0.4 s is still inside the clip and 0.6 s is past it.
  w.Seconds(0.4);
  EXPECT_TRUE(s.anim->IsPlaying("death"));
  w.Seconds(0.2);
  EXPECT_FALSE(s.anim->IsPlaying("death"));
  EXPECT_FALSE(s.anim->isPlaying());
  EXPECT_EQ(s.probe->calls["Dead"], 1);
  EXPECT_NEAR(LegPitch(s), 90, 0.5f);  // the last pose stays
  // A clip that has stopped must not meet its end event again, however long the world runs on.
  w.Seconds(1);
  EXPECT_EQ(s.probe->calls["Dead"], 1);
}

TEST(Animation, WrapModesDecideWhatHappensAfterTheEnd) {
  struct Case {
    WrapMode mode;
    bool playingAfter;
    int deadEvents;  // the event sits at the very end of the 0.5 s clip
  } cases[] = {
      {WrapMode::Once, false, 1}, {WrapMode::ClampForever, true, 1}, {WrapMode::Loop, true, 3}};
  for (const Case& k : cases) {
    AnimationSystemScope sys;
    Soldier s;
    TestWorld w([&](Scene&) { s = MakeSoldier(); });
    (*s.anim)["death"]->wrapMode = k.mode;
    s.anim->Play("death");
    // 1.6 s passes the end of a 0.5 s clip at 0.5, 1.0 and 1.5 s, so Loop fires three times.
    // ClampForever still counts as playing, but it reaches the end just once.
    w.Seconds(1.6);
    EXPECT_EQ(s.anim->IsPlaying("death"), k.playingAfter) << static_cast<int>(k.mode);
    EXPECT_EQ(s.probe->calls["Dead"], k.deadEvents) << static_cast<int>(k.mode);
  }
}

TEST(Animation, CrossFadeBlendsOverItsTimeThenStopsTheOthers) {
  AnimationSystemScope sys;
  Soldier s;
  TestWorld w([&](Scene&) { s = MakeSoldier(); });
  (*s.anim)["walk"]->speed = 0;  // hold walk at 0 degrees
  w.Frame();
  s.anim->CrossFade("death", 0.4f);
  // Halfway through the 0.4 s fade, walk at 0 degrees and death at -90 have equal weight, which
  // gives 45.
  w.Seconds(0.2);
  EXPECT_TRUE(s.anim->IsPlaying("walk"));
  EXPECT_TRUE(s.anim->IsPlaying("death"));
  EXPECT_NEAR(LegPitch(s), 45, 3);
  // At 0.45 s the fade is over but death has not yet reached its 0.5 s end, so walk was stopped by
  // the fade itself.
  w.Seconds(0.25);
  EXPECT_FALSE(s.anim->IsPlaying("walk"));
  EXPECT_NEAR(LegPitch(s), 90, 0.5f);
}

TEST(Animation, HigherLayerCoversLowerOneAndStopLeavesNothingPlaying) {
  AnimationSystemScope sys;
  Soldier s;
  TestWorld w([&](Scene&) { s = MakeSoldier(); });
  (*s.anim)["walk"]->layer = -1;
  (*s.anim)["death"]->wrapMode = WrapMode::ClampForever;
  s.anim->Play("walk");
  s.anim->Play("death");  // another layer: walk keeps playing underneath
  // By itself walk would have the leg at 30 degrees by now; 90 shows that the higher layer covers
  // it in full rather than mixing with it.
  w.Seconds(0.25);
  EXPECT_TRUE(s.anim->IsPlaying("walk"));
  EXPECT_NEAR(LegPitch(s), 90, 0.5f);
  // Stop without a name ends the clips on both layers.
  s.anim->Stop();
  EXPECT_FALSE(s.anim->isPlaying());
  EXPECT_FALSE(s.anim->Play("missing"));
}

TEST(Animation, ScaleKeysPulseAButtonAndStopLeavesTheScaleForTheScript) {
  AnimationSystemScope sys;
  auto pulse = Clip("pulse", 1, true);
  // The track names the object that carries the Animation, not a child of it as "Leg" is for the
  // soldier.
  pulse->AddScaleKey("Buy", 0, Vector3{1});
  pulse->AddScaleKey("Buy", 0.5f, Vector3{1.2f});
  pulse->AddScaleKey("Buy", 1, Vector3{1});
  GameObject* button = nullptr;
  Animation* anim = nullptr;
  TestWorld w([&](Scene&) {
    button = GameObject::Create("Buy");
    button->transform().SetLocalRotation(Quat::Euler(0, 0, 5));
    anim = button->AddComponent<Animation>();
    // Setting the default clip is enough for it to play; this test never calls AddClip.
    anim->clip = pulse;
  });
  w.Seconds(0.25);
  EXPECT_NEAR(button->transform().localScale().x, 1.1f, 0.01f);
  // A scale-only clip leaves rotation alone.
  EXPECT_NEAR(Quat::Angle(button->transform().localRotation(), Quat::Euler(0, 0, 5)), 0, 1e-3f);
  anim->Stop();
  // The stopped clip must not write its scale again, or the three frames below would undo this
  // 0.8.
  button->transform().SetLocalScale(Vector3{0.8f});
  w.Frames(3);
  EXPECT_FLOAT_EQ(button->transform().localScale().y, 0.8f);
}

// A figure posed at most every 1/30 s at 60 frames a second, beside one posed every frame: its
// leg moves every second frame, each time to where the clip then is, while the clip's time, its
// events and its end keep every frame.
TEST(Animation, APoseIntervalPosesLessOftenWhileTheClipsKeepEveryFrame) {
  AnimationSystemScope sys;
  Soldier far, near;
  TestWorld w([&](Scene&) {
    far = MakeSoldier();
    near = MakeSoldier();
  });
  far.anim->poseInterval = 1.0f / 30;
  int posed = 0;
  float last = LegPitch(far);
  for (int frame = 0; frame < 12; ++frame) {
    w.Frame();
    // Exact equality is intended: both clocks advance by the same steps, and the pose interval
    // must not touch them.
    EXPECT_EQ((*far.anim)["walk"]->time, (*near.anim)["walk"]->time);
    const float pitch = LegPitch(far);
    if (pitch != last) {
      ++posed;
      // A late pose must catch up with the clip's present time, not with the time of the frame it
      // skipped.
      EXPECT_NEAR(pitch, LegPitch(near), 1e-3f) << "frame " << frame;
    }
    last = pitch;
  }
  // Twelve frames with a pose every second one.
  EXPECT_EQ(posed, 6);

  far.anim->CrossFade("death", 0.2f);
  near.anim->CrossFade("death", 0.2f);
  // 45 frames are 0.75 s, well past death's end at 0.5 s. Comparing the counts inside the loop
  // shows that the event comes in the same frame for both figures, not just the same number of
  // times.
  for (int frame = 0; frame < 45; ++frame) {
    w.Frame();
    ASSERT_EQ(far.probe->calls["Dead"], near.probe->calls["Dead"]) << "frame " << frame;
  }
  EXPECT_EQ(far.probe->calls["Dead"], 1);
  EXPECT_FALSE(far.anim->isPlaying());
  EXPECT_NEAR(LegPitch(far), LegPitch(near), 1e-3f);  // the clip's last pose, as posed every frame
}
