// The rescue's carry in the real "GamePlay" scene: the robot walks into the pick-up spot, the
// player presses PICK UP and, the moment the controls come back, FLY. Every level with someone to
// rescue must then draw that person in the robot's hands and no longer show them on the ground.
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/missions/TriosLevelHandler.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/gameplay/FramePoints.h"
#include "tests/game/gameplay/PlaySession.h"
#include "tests/support/SystemScope.h"

namespace {
using namespace engine;
using testing_support::PlaySession;

// The held people ride on the robot, hidden until a grab.
std::vector<GameObject*> HeldShown(const PlaySession& play) {
  std::vector<GameObject*> shown;
  for (Transform* c : play.Object("RobotHero")->transform().children())
    if (c->gameObject().name().rfind("Held", 0) == 0 && c->gameObject().activeSelf())
      shown.push_back(&c->gameObject());
  return shown;
}

// Points of the frame's geometry in the injured person's red shirt within a metre of `at`.
int RedDrawnNear(const FramePacket& frame, Vector3 at) {
  int red = 0;
  for (const testing_support::Point& p : testing_support::GeometryNear(frame, at, 1.2f))
    red += std::abs(p.position.y - at.y) < 1.5f && p.colour.r > 0.5f && p.colour.g < 0.3f &&
           p.colour.b < 0.3f;
  return red;
}

// Walks the robot into `spot` with `lying` shown there, presses PICK UP and, once the controls
// are back, FLY; false when they never come back.
bool PickUpAndFlyAtOnce(PlaySession& play, GameObject& spot, GameObject& lying) {
  // As the mission reveals them once its opening (or its fight) is over.
  spot.SetActive(true);
  lying.SetActive(true);
  play.Object("RobotHero")->transform().SetPosition(spot.transform().position());
  play.Frames(3);
  if (!play.Click("PickUp")) return false;
  for (int frame = 0; frame < 240; ++frame) {
    play.Frames(1);
    if (play.Click("Fly")) return true;
  }
  return false;
}

TEST(Carry, EveryRescueShowsThePersonInTheRobotsHandsEvenWhenFlyIsPressedAtOnce) {
  struct Case {
    int level;
    const char* spot;   // the pick-up spot in the level's mission group
    const char* lying;  // the person lying there
  } cases[] = {
      {1, "PickUpSpot", "InjuredPerson"}, {2, "PickUpSpot", "InjuredPerson"},
      {5, "PickUpSpot", "InjuredPerson"}, {6, "PickUpSpot", "InjuredPerson"},
      {7, "PickUpSpot", "Victim"},        {9, "PickUpSpot", "InjuredPerson"},
      {10, "PickUpSpot", "Victim"},       {11, "PickUpSpot", "Victim"},
      {13, "PickUpSpot", "Victim"},       {14, "PickUpSpot1", "Civilian"},
      {15, "PickUpSpot1", "Civilian"},    {16, "PickUpSpot1", "Civilian"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ScopedPhysics physics;                                    // the spots' triggers
    testing_support::SystemScope<AnimationSystem> animation;  // the pick-up's moments
    PlaySession play(c.level);
    play.Seconds(40);  // every opening has played
    play.StartPlaying();
    const std::string mission = "LevelHandler/Level" + std::to_string(c.level) + "/Mission/";
    GameObject* spot = play.Object(mission + c.spot);
    GameObject* lying = play.Object(mission + c.lying);
    ASSERT_TRUE(spot && lying);
    ASSERT_TRUE(PickUpAndFlyAtOnce(play, *spot, *lying)) << "the controls came back";
    play.Seconds(2);
    EXPECT_FALSE(lying->activeSelf());
    const std::vector<GameObject*> held = HeldShown(play);
    ASSERT_EQ(held.size(), 1u);
    render_test::ScopedRenderSystem render;  // one frame drawn, to see where the person is
    play.Frames(1);
    const FramePacket& frame = render->renderer().packet();
    EXPECT_GT(RedDrawnNear(frame, held[0]->transform().position()), 3) << "in the robot's hands";
    EXPECT_EQ(RedDrawnNear(frame, lying->transform().position()), 0) << "not on the ground";
  }
}

// The take-off cut the grab's clip short; the hand-over at a trio's drop spot must leave the
// hands empty for the fight, not play the grab again when the robot is set down.
TEST(Carry, ATriosHandOverEmptiesTheHandsAfterAPickUpCutShortByTakingOff) {
  for (int level : {14, 15, 16}) {
    SCOPED_TRACE(level);
    ScopedPhysics physics;
    testing_support::SystemScope<AnimationSystem> animation;
    PlaySession play(level);
    play.Seconds(40);
    play.StartPlaying();
    const std::string mission = "LevelHandler/Level" + std::to_string(level) + "/Mission/";
    GameObject* spot = play.Object(mission + "PickUpSpot1");
    GameObject* lying = play.Object(mission + "Civilian");
    ASSERT_TRUE(spot && lying);
    ASSERT_TRUE(PickUpAndFlyAtOnce(play, *spot, *lying));
    play.Seconds(3);
    ASSERT_EQ(HeldShown(play).size(), 1u);
    game::TriosLevelHandler::OnExitPickingPosition.Raise();
    play.Seconds(4);
    EXPECT_FALSE(play.robot()->isPersonInHand);
    EXPECT_TRUE(HeldShown(play).empty()) << "the civilian was handed over";
  }
}

}  // namespace
