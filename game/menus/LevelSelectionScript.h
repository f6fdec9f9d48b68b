#pragma once
// The level selection screen: a mode panel, the panel of ordinary level cards (locked or open by
// "LevelsUnlocked") and the contract panel of robot-battle cards, which are never locked. A
// chosen level opens robot selection; a locked ordinary level can be played once, without being
// unlocked, by watching a rewarded video.
#include "game/Prelude.h"
#include "game/services/RewardedVideoListenrer.h"

namespace game {

class LevelSelectionScript : public Component, public RewardedVideoListenrer {
 public:
  GameObject* levelCards = nullptr;  // child i is the card of level i
  int levelNo = 0;                   // the level most recently chosen here
  GameObject* levelSelectionCam = nullptr;
  GameObject* robotSelection = nullptr;
  GameObject* ModeSelection = nullptr;
  GameObject* simpleLevels = nullptr;
  GameObject* contractLevels = nullptr;
  GameObject* tickImage = nullptr;

  // Lock refresh; the ordinary levels panel shown, with the robot-battle cards over it when a
  // robot battle was played last and the mode panel is not up.
  void Start() override;

  void Mode_Selection();
  void backButtonPressedSimplelevels();
  void ContractsButtonDown();
  void ContractsButtonUp();
  void BackToSimpleLevelsPressed();
  void backButtonPressed();
  void LockClicked();
  void LevelCardClicked(int levelNumber);
  void watchVideoToPlay(int value);

  // Shows the two lock children of each locked ordinary card and hides them on open ones.
  void unlockLevels();
  void RewardedVideoComplete() override;
  void startWatchVideoLevel();

 private:
  void OpenRobotSelection();
};

}  // namespace game
