#pragma once
// The main menu: its buttons, the rate-us reminder (every third main-menu start until the player
// rates or declines for good) and the device's back key, which asks for the exit dialog at most
// once a second while held. While the records board or the awards screen is open, the back key
// closes it instead.
#include <string_view>

#include "game/Prelude.h"

namespace game {

class MainMenuHandler : public Component {
 public:
  static constexpr std::string_view RateUsKey = "RateUs";  // 1: never remind again
  static constexpr std::string_view RateItKey = "RateIt";  // main-menu starts, from 1

  bool once = false;  // the back key has just been handled
  GameObject* settingsDialogue = nullptr;
  GameObject* levelSelection = nullptr;
  GameObject* levelSelectionCam = nullptr;
  GameObject* modeSelection = nullptr;  // level selection's mode panel, put up by Play
  GameObject* rateUsDialogue = nullptr;
  GameObject* leaderBoard = nullptr;   // the records board
  GameObject* achievements = nullptr;  // the awards screen

  void Start() override;   // the reminder check and the main-menu music
  void Update() override;  // the back key

  void PlayButtonClicked();
  void SettingsClicked();
  void AboutUsClicked();
  void ShowLeaderBoard();
  void ShowAcheivements();
  void MoreGames();

 private:
  Routine ClearOnce();
};

}  // namespace game
