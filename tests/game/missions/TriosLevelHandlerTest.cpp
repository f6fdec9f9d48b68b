#include "game/missions/TriosLevelHandler.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/motion/PathMover.h"
#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using game::SoundManager;
using game::TriosLevelHandler;
using testing_support::TestWorld;

// Automatic play is off, so a clip that plays was started by the handler.
Animation* WithClip(GameObject* o, const std::string& clip) {
  auto* a = o->AddComponent<Animation>();
  a->playAutomatically = false;
  a->AddClip(std::make_shared<AnimationClip>(clip, 10.f, true));
  return a;
}

struct TrioStage {
  TriosLevelHandler* h = nullptr;
  Animation* shot = nullptr;
  std::vector<PathMover*> runners;
  void Build() {
    Sounds();
    // The handler's object stays inactive until the last line of Build. What runs on activation
    // then finds the fields filled in.
    GameObject* o = Obj("TriosLevelHandler", false);
    h = o->AddComponent<TriosLevelHandler>();
    h->cutSceneCam = Obj("CutSceneCam", false);
    h->dummyCriminals = Obj("DummyCriminals", false);
    for (int i = 0; i < 3; ++i) {
      GameObject* c = Obj("Criminal" + std::to_string(i), true, &h->dummyCriminals->transform());
      auto* m = c->AddComponent<PathMover>();
      m->SetWaypoints(std::vector<Vector3>{{0, 0, 100}});
      runners.push_back(m);
      WithClip(c, "run");
    }
    h->dummyCivilians = Obj("DummyCivilians");
    shot = WithClip(Obj("Civilian", true, &h->dummyCivilians->transform()), "GotShot");
    h->pickingPosition1 = Obj("PickUp1", false);
    h->realCivilian = Obj("Civilian1", false);
    h->realCriminals = Obj("Criminals");
    h->pickingPosition2 = Obj("PickUp2", false);
    h->realCivilian2 = Obj("SecondStage", false);
    h->blackImage = Obj("Fade", false)->AddComponent<Image>();
    // In steps of 0.2 the overlay's alpha goes from 0.8 to 1.0, so the first value above 0.9 is
    // full black.
    h->fadeAmount = 0.2f;
    h->fadeDelay = 0.1f;
    h->delayTime = 4;
    o->SetActive(true);
  }
};

TEST(TriosLevelHandler, CiviliansShotAtOnePointFiveCriminalsRunAtTwoPointFiveObjectiveAtDelayTime) {
  // Set before the world is built, because the opening starts with it.
  game::GameConstants::currentLevel = 15;
  TrioStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  Listener<> objective(TriosLevelHandler::ShowLevelObjective);
  EXPECT_TRUE(Playing(&SoundManager::cutScene9));
  EXPECT_FALSE(s.h->realCriminals->activeSelf());
  EXPECT_TRUE(s.h->dummyCriminals->activeSelf() && s.h->cutSceneCam->activeSelf());
  // Each cue is bracketed by 0.05 s: checks at 1.45 and 1.55 s for the shot, 2.45 and 2.55 s for
  // the run, 3.95 and 4.05 s for the objective.
  w.Seconds(1.45);
  EXPECT_FALSE(s.shot->IsPlaying("GotShot"));
  w.Seconds(0.1);
  EXPECT_TRUE(s.shot->IsPlaying("GotShot"));
  w.Seconds(0.9);  // 2.45 s
  EXPECT_FALSE(s.runners[0]->isMoving());
  w.Seconds(0.1);
  Animation* run0 = s.runners[0]->gameObject().GetComponent<Animation>();
  EXPECT_TRUE(s.runners[0]->isMoving() && s.runners[1]->isMoving());
  // The third criminal has a mover and a path like the others, yet stays where it is.
  EXPECT_FALSE(s.runners[2]->isMoving());
  EXPECT_TRUE(run0->IsPlaying("run"));
  w.Seconds(1.4);  // 3.95 s
  EXPECT_EQ(objective.count, 0);
  w.Seconds(0.1);
  ASSERT_EQ(objective.count, 1);
  EXPECT_NEAR(objective.times[0], 4.0f, 1.5f / 60);
  EXPECT_FALSE(s.h->cutSceneCam->activeSelf() || s.h->dummyCriminals->activeSelf() ||
               s.h->dummyCivilians->activeSelf() || s.h->realCriminals->activeSelf());
  EXPECT_TRUE(s.h->pickingPosition1->activeSelf() && s.h->realCivilian->activeSelf());
  EXPECT_FALSE(Playing(&SoundManager::cutScene9));
  game::GameConstants::currentLevel = 0;
}

TEST(TriosLevelHandler, TheDropFadesPastPointNineHandsOverInTheDarkAndClearsBelowPointZeroOne) {
  TrioStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  w.Seconds(5);  // the opening is over
  Listener<> exit(TriosLevelHandler::OnExitPickingPosition);
  Listener<Transform*> next(TriosLevelHandler::SetPickUpPosition);
  s.h->ShowCriminals();
  EXPECT_TRUE(s.h->realCivilian2->activeSelf());
  Image* overlay = s.h->blackImage;
  // Alpha is never negative, so -1 means that the exit event hasn't been seen yet. The loop
  // replaces it once, with the alpha of the first frame after the event.
  float alphaAtExit = -1;
  bool hiddenWhileVisible = false;
  for (int frame = 0; frame < 300; ++frame) {
    w.Frames(1);
    const float a = overlay->color.a;
    const bool shown = overlay->gameObject().activeSelf();
    if (exit.count == 1 && alphaAtExit < 0) alphaAtExit = a;
    // Looking at each frame catches an overlay that is switched off while still visible, which the
    // final state alone wouldn't show.
    if (!shown && a >= 0.01f) hiddenWhileVisible = true;
  }
  ASSERT_EQ(exit.count, 1);
  EXPECT_GT(alphaAtExit, 0.9f);
  EXPECT_EQ(next.count, 1);
  EXPECT_EQ(std::get<0>(next.last), &s.h->pickingPosition2->transform());
  EXPECT_FALSE(hiddenWhileVisible);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_LT(overlay->color.a, 0.01f);
  // The event has already passed on this spot's transform, but the spot itself stays hidden until
  // ShowPickingPosition.
  EXPECT_FALSE(s.h->pickingPosition2->activeSelf());
  s.h->ShowPickingPosition();
  EXPECT_TRUE(s.h->pickingPosition2->activeSelf());
}

}  // namespace
}  // namespace missions_test
