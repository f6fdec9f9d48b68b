/*
 * Plays the tutorial from its opening fade to the end of the level, and checks the walk points and
 * the enabler that belong to it. TutorialStage wires a handler to two walk points and a robot; the
 * tests then alternate between waiting, entering a point and pressing the fly button, as a player
 * would. The order is part of what is tested: the second point appears only after the first press
 * and its two lessons, and a press means something else once that point is reached. Times are
 * summed from the fade lengths given at the stage.
 */
#include "game/missions/TutorialHandler.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/TutorialWalkPoint.h"
#include "game/missions/Tutorial_Show_Enabler.h"
#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using game::SoundManager;
using game::Tutorial_Show_Enabler;
using game::TutorialHandler;
using game::TutorialWalkPoint;
using testing_support::TestWorld;

// The tutorial with fades of four 0.1 s steps each way: each fade takes 0.5 + 0.4 s to black,
// 1.0 s in the dark (the reset half way) and 0.4 s back, 2.3 s in all.
struct TutorialStage {
  TutorialHandler* tutorial = nullptr;
  TutorialWalkPoint* first = nullptr;
  TutorialWalkPoint* second = nullptr;
  SphereCollider* robot = nullptr;
  void Build() {
    Sounds();
    GameObject* o = Obj("TutorialHandler");
    tutorial = o->AddComponent<TutorialHandler>();
    TutorialHandler& t = *tutorial;
    // Each text carries its own index, so the text on screen tells which lesson is running.
    for (int i = 0; i < 7; ++i) t.tutorialTexts.push_back("lesson " + std::to_string(i));
    t.joyStickButton = Obj("Joystick", false);
    t.FlyButton = Obj("FlyButton", false);
    t.touchDetails = {Obj("Hint0", false), Obj("Hint1", false)};
    t.tutorialHeading = Obj("Heading", false);
    t.tutorialTextField = Obj("Text", true, &t.tutorialHeading->transform())->AddComponent<Text>();
    t.StartPosition = &Obj("Start")->transform();
    t.StartPosition->SetPosition({5, 0, 5});
    t.blackImage = Obj("Fade", false)->AddComponent<Image>();
    // Four steps of 0.25 take the overlay from clear to black. Changing this or the delay shifts
    // the waits in the long test below.
    t.fadeAmount = 0.25f;
    t.fadeDelay = 0.1f;
    t.pointerToFly = Obj("PointerToFly", false);
    t.mapData = Obj("MapData", false);
    // Both points are children of the handler's object. The second starts hidden and is the one
    // marked as the end of the level.
    first = Obj("Point1", true, &o->transform())->AddComponent<TutorialWalkPoint>();
    second = Obj("Point2", false, &o->transform())->AddComponent<TutorialWalkPoint>();
    first->tutorialHandler = second->tutorialHandler = tutorial;
    second->isLevelComplete = true;
    t.playerPoint = &first->gameObject();
    t.secondPosition = &second->gameObject();
    robot = Visitor("RobotHero", "Player");
    t.myPlayer = &robot->transform();
  }
  std::string text() const { return tutorial->tutorialTextField->text; }
  bool On(GameObject* o) const { return o->activeSelf(); }
};

TEST(TutorialHandler, TeachesEveryLessonInOrderAndEndsFourSecondsAfterTheSecondFlyPress) {
  TutorialStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  TutorialHandler& t = *s.tutorial;
  Listener<> cleared(TutorialHandler::DisableJoyStick);
  Listener<> complete(TutorialHandler::LevelCompleteHandler);

  // Opening fade: the robot goes back to the start in the dark, then the joystick lesson.
  w.Frames(1);
  EXPECT_TRUE(Playing(&SoundManager::gp));
  // The fade is black at 0.9 s, moves the robot at 1.4 s, begins to clear at 1.9 s and is done at
  // 2.3 s. The checks fall between these moments: at about 1.1 s it is dark with the robot not yet
  // moved, at 1.6 s moved but still dark, at 2.4 s clear with the first lesson up.
  w.Seconds(1.1);
  EXPECT_GT(t.blackImage->color.a, 0.9f);
  EXPECT_NE(t.myPlayer->position(), t.StartPosition->position());
  w.Seconds(0.5);
  EXPECT_EQ(t.myPlayer->position(), t.StartPosition->position());
  EXPECT_FALSE(s.On(t.joyStickButton));
  w.Seconds(0.8);
  EXPECT_FALSE(s.On(&t.blackImage->gameObject()));
  EXPECT_TRUE(s.On(t.tutorialHeading) && s.On(t.joyStickButton));
  EXPECT_EQ(s.text(), "lesson 0");

  // First marked point: input cleared, second fade, then the touch pad.
  s.first->OnTriggerEnter(*s.robot);
  // A repeated entry must neither clear the input again nor start another fade.
  s.first->OnTriggerEnter(*s.robot);
  EXPECT_EQ(cleared.count, 1);
  EXPECT_FALSE(s.On(t.playerPoint) || s.On(t.tutorialHeading) || s.On(t.joyStickButton));
  // Just over the 2.3 s of one whole fade.
  w.Seconds(2.4);
  EXPECT_EQ(s.text(), "lesson 1");
  EXPECT_TRUE(s.On(t.tutorialHeading) && s.On(t.touchDetails[0]) && s.On(t.touchDetails[1]));
  // Brings the time since the point to 8.4 s: 2.3 s of fade and 6 s of the touch lesson, with 0.1
  // s to spare.
  w.Seconds(6.0);
  EXPECT_EQ(s.text(), "lesson 2");
  EXPECT_FALSE(s.On(t.touchDetails[0]) || s.On(t.touchDetails[1]));
  EXPECT_TRUE(s.On(t.FlyButton));
  EXPECT_FALSE(s.On(t.secondPosition));  // cannot be reached before the first press

  // First press: the flying lesson, two 6 s steps.
  t.FlyButtonClicked();
  EXPECT_TRUE(t.isFlying);
  EXPECT_EQ(s.text(), "lesson 3");
  EXPECT_FALSE(s.On(t.FlyButton));
  EXPECT_TRUE(s.On(t.touchDetails[0]) && s.On(t.pointerToFly));
  // The extra 0.05 s puts this check just behind the first 6 s step. The next wait is exactly 6 s
  // and so keeps the same margin, 12.05 s after the press.
  w.Seconds(6.05);
  EXPECT_EQ(s.text(), "lesson 4");
  EXPECT_FALSE(s.On(t.pointerToFly));
  EXPECT_TRUE(s.On(t.joyStickButton));
  EXPECT_FALSE(s.On(t.secondPosition));
  w.Seconds(6.0);
  EXPECT_EQ(s.text(), "lesson 5");
  EXPECT_TRUE(s.On(t.mapData) && s.On(t.secondPosition));

  // Second marked point, then the last press.
  s.second->OnTriggerEnter(*s.robot);
  EXPECT_EQ(cleared.count, 2);
  EXPECT_FALSE(s.On(t.mapData) || s.On(t.secondPosition) || s.On(t.joyStickButton) ||
               s.On(t.touchDetails[0]))
      << "nothing of the flight lesson stays over the last one";
  EXPECT_TRUE(s.On(t.tutorialHeading) && s.On(t.FlyButton));
  EXPECT_EQ(s.text(), "lesson 6");

  // The same call as before, but the second point has been reached, so it ends the tutorial
  // instead of starting the flying lesson.
  t.FlyButtonClicked();
  const float press = Time::time();
  EXPECT_FALSE(s.On(t.FlyButton) || s.On(t.tutorialHeading));
  w.Seconds(3.95);
  EXPECT_EQ(complete.count, 0);
  w.Seconds(0.1);
  ASSERT_EQ(complete.count, 1);
  EXPECT_NEAR(complete.times[0] - press, 4.0f, 1.5f / 60);
  // This makes 4.95 s since the press and the next wait 5.05 s: the handler's object goes away a
  // second after the completion event, at 5 s.
  w.Seconds(0.9);
  EXPECT_TRUE(s.On(&t.gameObject()));
  w.Seconds(0.1);
  EXPECT_FALSE(s.On(&t.gameObject()));
  EXPECT_EQ(complete.count, 1);
}

TEST(TutorialWalkPoint, OnlyTheRobotCountsAndOnlyOnce) {
  TutorialStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  Listener<> cleared(TutorialHandler::DisableJoyStick);
  s.first->OnTriggerEnter(*Visitor("Soldier", "Enemy"));
  // A wrong visitor must not use up the flag, or the robot's own arrival would then be ignored.
  EXPECT_FALSE(s.first->once);
  EXPECT_TRUE(s.tutorial->playerPoint->activeSelf());
  s.first->OnTriggerEnter(*s.robot);
  s.first->OnTriggerEnter(*s.robot);
  EXPECT_TRUE(s.first->once);
  EXPECT_EQ(cleared.count, 1);
}

// The button's animator starts disabled and the car's body not kinematic, so a change in either
// comes from the enabler. The car to be stopped is the one set in its field, not the object that
// enters.
struct EnablerStage {
  Tutorial_Show_Enabler* enabler = nullptr;
  Rigidbody* car = nullptr;
  Animator* button = nullptr;
  void Build() {
    enabler = Obj("ShowEnabler")->AddComponent<Tutorial_Show_Enabler>();
    GameObject* carObject = Obj("Car");
    car = carObject->AddComponent<Rigidbody>();
    enabler->car = carObject;
    enabler->transformButton = Obj("TransformButton");
    button = enabler->transformButton->AddComponent<Animator>();
    button->SetEnabled(false);
  }
};

TEST(Tutorial_Show_Enabler, ACarWhoseRootIsThePlayerCarIsStoppedAndStartsTheButton) {
  EnablerStage s;
  TestWorld w([&](Scene&) {
    Sounds();
    s.Build();
  });
  w.Frames(1);
  ASSERT_TRUE(s.enabler->gameObject().activeSelf());  // fresh saved data
  // The two visitors are opposites. This one has the tag on the collider itself under an untagged
  // root and must be ignored; the later bumper is untagged under a tagged root and must count.
  GameObject* otherCar = Obj("OtherCar");
  SphereCollider* tagged = Visitor("TaggedBumper", "PlayerCar");  // tagged, but not its root
  tagged->transform().SetParent(&otherCar->transform(), true);
  s.enabler->OnTriggerEnter(*tagged);
  EXPECT_FALSE(s.car->isKinematic());
  GameObject* playerCar = Obj("PlayerCarRoot");
  playerCar->SetTag("PlayerCar");
  SphereCollider* bumper = Visitor("Bumper", "Untagged");
  bumper->transform().SetParent(&playerCar->transform(), true);
  s.enabler->OnTriggerEnter(*bumper);
  EXPECT_TRUE(s.car->isKinematic());
  EXPECT_TRUE(s.button->enabled());
}

TEST(Tutorial_Show_Enabler, GoesAwayWhenTheTutorialIsSavedAsDone) {
  EnablerStage s;
  TestWorld w([&](Scene&) {
    Sounds();
    // Saved before Build so that the enabler finds the flag when it starts; the one frame below
    // gives it time to react.
    Prefs::SetInt("Tutorial_Done", 1);
    s.Build();
  });
  w.Frames(1);
  EXPECT_FALSE(s.enabler->gameObject().activeSelf());
}

}  // namespace
}  // namespace missions_test
