#pragma once
// The robot selection screen, the last stop before play: five robots shown one at a time with
// four stat bars and a price; buying with coins (the only place coins are spent), 100 coins per
// watched rewarded video, and Select, which starts the chosen level with the shown robot. The
// first visit walks the player through a purchase that spends and grants nothing.
#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"
#include "game/services/RewardedVideoListenrer.h"

namespace game {

class ButtonPulse;

class RobotSelectionHandler : public Component, public RewardedVideoListenrer {
 public:
  static constexpr int RobotCount = 5;
  static constexpr int videoCoins = 100;
  template <typename T>
  using PerRobot = std::array<T, RobotCount>;

  int currentRobot = 0;  // the robot shown, 0..4
  int totalCoins = 0;    // the balance last read
  Image* stamina = nullptr;
  Image* health = nullptr;
  Image* energy = nullptr;
  Image* power = nullptr;
  Text* cost = nullptr;
  PerRobot<float> staminaDetails{};
  PerRobot<float> healthDetails{};
  PerRobot<float> energyDetails{};
  PerRobot<float> powerDetails{};
  PerRobot<int> costDetails{};
  Text* totalCoinsText = nullptr;
  PerRobot<GameObject*> robotSprites{};
  GameObject* selectButton = nullptr;
  GameObject* selectedImage = nullptr;
  GameObject* buyButton = nullptr;
  GameObject* rightArrow = nullptr;
  GameObject* leftArrow = nullptr;
  GameObject* backButton = nullptr;
  GameObject* yesButton = nullptr;
  GameObject* noButton = nullptr;
  GameObject* okButton = nullptr;
  GameObject* watchVideoButton = nullptr;
  GameObject* confirmationDialogue = nullptr;
  GameObject* purchaseSuccessfulDialogue = nullptr;
  GameObject* notEnoughCoinsDialogue = nullptr;
  GameObject* levelSelection = nullptr;
  GameObject* levelSelectionCam = nullptr;
  bool isShowingTutorial = false;

  void OnEnable() override;  // opens on robot 0; the first visit starts the walk-through

  void ArrowClicked(bool isLeft);
  void BuyClicked();
  void YesClicked();
  void NoClicked();
  void OkButtonClicked(bool isNotEnoughCoinsDialogue);
  void SelectClicked();
  void BackClicked();
  void watchVideoToGetCoins();
  void RewardedVideoComplete() override;

  void HideAllRobots();
  void SetTotalCoins();
  void ShowDetailsofGun(int index);
  void SwitchButtons(int index);
  void ManageArrowButtons();
  void SetButtonInteractAbles(bool val);

 private:
  void ShowRobot(int index);  // pictures, balance, details, buttons and arrows
  static void Animate(GameObject* button, bool play);
};

}  // namespace game
