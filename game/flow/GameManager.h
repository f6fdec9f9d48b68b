#pragma once
// The flow controller of "GamePlay": when the scene starts it reads the routing flags of the run
// state and opens exactly one destination: the selection screens, the main menu, or play of
// currentLevel. Each destination clears the flags that led to it, so a reload without new flags
// ends in the main menu. Every referenced group is inactive when the scene starts.
#include <string_view>
#include <vector>

#include "game/Prelude.h"

namespace game {

class GameManager : public Component {
 public:
  // 1 while a daily award that fell due during play waits for the next menu screen. Saved, so
  // quitting from the level keeps it.
  static constexpr std::string_view DailyAwardHeldKey = "DailyAwardHeld";

  GameObject* mainMenu = nullptr;
  std::vector<GameObject*> ssDetails;  // activated together, in order
  GameObject* levelHandler = nullptr;
  GameObject* gpManager = nullptr;
  GameObject* gpUiManager = nullptr;
  GameObject* Environment = nullptr;
  GameObject* character = nullptr;
  GameObject* npcManager = nullptr;
  GameObject* mainCam = nullptr;
  GameObject* dailyAwardDialogue = nullptr;

  // Listens to the daily reward's claim event from now until the scene ends.
  void Awake() override;
  void Start() override;  // the routing decision
  // True when the routing flags as they stand send the scene's start into play of currentLevel
  // (the scene's build reads it to make only that level's mission).
  static bool OpensPlay();
  void OnDestroy() override;

  void SetLevelSelection();
  void SetMm();
  void SetGame();
  // Handler of the daily reward's claim event: shows the daily award dialog, or during play
  // holds it for the main menu or the selection screens.
  void OnClaimReward();

 private:
  void ShowHeldDailyAward();
  bool playing_ = false;
};

}  // namespace game
