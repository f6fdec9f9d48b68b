#pragma once
// The autoplay bot (`--autoplay`): plays the current level as a player would, only through the
// player's inputs — presses on the HUD's and the dialogs' buttons routed like a finger's, the
// joystick axes and the touch-drag axes. It reads the world only to choose where to go and whom
// to face: it closes the objective, flies to the pick-up spot, lands and picks up, flies to the
// drop or final spot, turns to enemies so the mini-gun locks, fires rockets, and presses Next.
// From the level selection it takes the highest open mission; once it has completed the last
// one it plays the robot battles in turn, each until its robot is destroyed or ten waves are
// cleared, when it stands down. It runs as a frame-loop system so it plays headless and
// windowed alike.
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "game/Prelude.h"

namespace game {

class HeroCtrl;

class AutoPilot : public EngineSystem {
 public:
  void BeginFrame() override;
  void SceneUnloaded() override;

 private:
  // A press (down and up) on the button at `path` when it can be clicked now; false otherwise.
  bool Click(const std::string& path);
  bool Clickable(const std::string& path) const;
  std::string FlyButton() const;  // the fly button on the screen now, or empty
  bool PressFly();
  bool Dialogs();
  bool Prompts();   // consent and daily award
  bool FrontEnd();  // main menu, level and robot selection
  void Play(GameObject& robot, HeroCtrl& hero);
  // Steers towards `goal`; true once the robot is there on foot.
  bool GoTo(GameObject& robot, HeroCtrl& hero, Vector3 goal, float arriveRadius);
  GameObject* ChooseFoe(GameObject& robot);  // the enemy to fight now, if any
  void Fight(GameObject& robot, HeroCtrl& hero, GameObject& enemy);
  // Where to stand to fight `enemy`, starting from direction `from` (enemy towards robot).
  Vector3 StandOffSpot(GameObject& robot, GameObject& enemy, const Vector3& from,
                       float nearest) const;
  bool Aim(GameObject& robot, GameObject& enemy);  // true while the gun's line is on the enemy
  void Hold(bool fire);
  void Steer(float h, float v, float turn, float pitch);
  void Decide(const std::string& what);  // logs a decision once, until the next one

  double nextPress_ = 0;   // unscaled time before which no other button is pressed
  float stuckFor_ = 0;     // seconds of flight input without headway
  float walkStuckFor_ = 0;  // seconds of walking input without headway
  double climbUntil_ = 0;  // unscaled time until which the robot climbs clear of a wall
  double nextRocket_ = 0;
  bool missionsDone_ = false;  // the last mission completed in this run: on to the battles
  int playingLevel_ = -1;      // the level being played
  int nextBattle_ = 17;
  double endShownAt_ = -1;  // unscaled time the end dialog in front was first seen, or -1
  double holdGroundUntil_ = 0;  // unscaled time until which the robot fights where it stands
  double moveOnUntil_ = 0;      // unscaled time until which the robot looks for another spot
  float gunBlockedFor_ = 0;     // seconds on target with the gun meeting something else
  float standOffTurn_ = 0;      // degrees the stand-off spot is turned round the enemy
  double closingSince_ = 0;     // unscaled time the robot last stood fighting
  bool fireHeld_ = false;
  std::optional<Vector2> fireSpot_;
  Handle<GameObject> foe_;  // the enemy being fought
  double foeSeenAt_ = 0;    // unscaled time it was last in sight
  std::string decision_;
};

}  // namespace game
