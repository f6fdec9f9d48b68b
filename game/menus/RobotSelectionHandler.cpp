/*
 * Shows one robot at a time and lets the player browse, buy and select it. The index currentRobot
 * ties the steps together: the arrows move it, the purchase and Select act on it, and the display
 * is rebuilt from it. A purchase runs from Buy through the confirmation to Yes, then to a success
 * or a not-enough-coins dialog closed by OK. On the first visit the same path runs as a
 * walk-through steered by isShowingTutorial. Ownership and coin changes go through SavedProgress,
 * and the screen then reads them back.
 */
#include "game/menus/RobotSelectionHandler.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/menus/ButtonPulse.h"
#include "game/menus/SoundManager.h"
#include "game/services/AdsUtility.h"
#include "game/state/GameConstants.h"
#include "game/state/MyPlayerPrefs.h"
#include "game/state/SavedProgress.h"

namespace game {
namespace {
void Click() {
  SoundManager::instance->PlayButtonClickSound();
}
constexpr float kRestScale = 0.8f;
}  // namespace

void RobotSelectionHandler::OnEnable() {
  currentRobot = 0;
  ShowRobot(0);
  // This comes after ShowRobot because it overrides the buttons that ShowRobot has just set from
  // real ownership.
  if (Prefs::GetInt(MyPlayerPrefs::RobotSelectionFirstTime, 0) == 0) {
    // Saved at the start of the walk-through, not at its end, so leaving midway does not bring it
    // back on the next visit.
    Prefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
    isShowingTutorial = true;
    // Buy, Yes and OK are not in the disabled set, which leaves the player a single way forward.
    SetButtonInteractAbles(false);
    selectedImage->SetActive(false);
    selectButton->SetActive(false);
    buyButton->SetActive(true);
    Animate(buyButton, true);
  }
}

void RobotSelectionHandler::ShowRobot(int index) {
  HideAllRobots();
  SetTotalCoins();
  ShowDetailsofGun(index);
  SwitchButtons(index);
  ManageArrowButtons();
}

void RobotSelectionHandler::Animate(GameObject* button, bool play) {
  auto* pulse = button->GetComponent<ButtonPulse>();
  if (!pulse) return;
  if (play) {
    pulse->Play();
  } else {
    pulse->Stop();
    // A pulse can be stopped at any size, so the resting scale is put back by hand.
    button->transform().SetLocalScale({kRestScale, kRestScale, kRestScale});
  }
}

void RobotSelectionHandler::HideAllRobots() {
  for (GameObject* picture : robotSprites) picture->SetActive(false);
}

void RobotSelectionHandler::SetTotalCoins() {
  totalCoins = Prefs::GetInt(MyPlayerPrefs::coins, 0);
  totalCoinsText->text = std::to_string(totalCoins);
}

void RobotSelectionHandler::ShowDetailsofGun(int index) {
  robotSprites[index]->SetActive(true);
  stamina->SetFillAmount(staminaDetails[index]);
  health->SetFillAmount(healthDetails[index]);
  energy->SetFillAmount(energyDetails[index]);
  power->SetFillAmount(powerDetails[index]);
  cost->text = std::to_string(costDetails[index]);
}

void RobotSelectionHandler::SwitchButtons(int index) {
  // The range is tested first, so an index outside the robots counts as not owned and is not
  // looked up.
  const bool owned = index >= 0 && index < RobotCount && SavedProgress::IsRobotOwned(index);
  selectButton->SetActive(owned);
  selectedImage->SetActive(owned);
  buyButton->SetActive(!owned);
}

void RobotSelectionHandler::ManageArrowButtons() {
  leftArrow->SetActive(false);
  rightArrow->SetActive(false);
  // Robot 0 gets only the right arrow, robot 4 only the left, and robots 1 to 3 both.
  if (currentRobot >= 0 && currentRobot <= RobotCount - 2) rightArrow->SetActive(true);
  if (currentRobot >= 1 && currentRobot <= RobotCount - 1) leftArrow->SetActive(true);
}

void RobotSelectionHandler::SetButtonInteractAbles(bool val) {
  for (GameObject* o :
       {selectButton, backButton, rightArrow, leftArrow, noButton, watchVideoButton})
    o->GetComponent<Button>()->interactable = val;
}

void RobotSelectionHandler::ArrowClicked(bool isLeft) {
  Click();
  currentRobot += isLeft ? -1 : 1;
  // The arrows are hidden at the ends; a stray call still never leaves the five robots.
  currentRobot =
      currentRobot < 0 ? 0 : (currentRobot >= RobotCount ? RobotCount - 1 : currentRobot);
  // Repeats ShowRobot's steps except the balance, which browsing does not change.
  HideAllRobots();
  ShowDetailsofGun(currentRobot);
  SwitchButtons(currentRobot);
  ManageArrowButtons();
}

void RobotSelectionHandler::BuyClicked() {
  Click();
  confirmationDialogue->SetActive(true);
  if (isShowingTutorial) {
    // The pulse marks the next button to press, so it moves from Buy to Yes here and to OK after
    // Yes.
    Animate(buyButton, false);
    Animate(yesButton, true);
  }
}

void RobotSelectionHandler::NoClicked() {
  Click();
  confirmationDialogue->SetActive(false);
}

void RobotSelectionHandler::YesClicked() {
  Click();
  confirmationDialogue->SetActive(false);
  // Returns before the price check and BuyRobot, so the practice purchase neither needs coins nor
  // changes ownership.
  if (isShowingTutorial) {
    SetTotalCoins();
    SwitchButtons(currentRobot);
    purchaseSuccessfulDialogue->SetActive(true);
    Animate(yesButton, false);
    Animate(okButton, true);
    return;
  }
  const int price = costDetails[currentRobot];
  // Reads the saved balance afresh instead of using totalCoins, which is only the figure last
  // displayed. A balance equal to the price is enough.
  if (Prefs::GetInt(MyPlayerPrefs::coins, 0) < price) {
    notEnoughCoinsDialogue->SetActive(true);
    return;
  }
  SavedProgress::BuyRobot(currentRobot, price);
  // The purchase is saved before these two calls because they read the balance and ownership back
  // from storage.
  SetTotalCoins();
  SwitchButtons(currentRobot);
  purchaseSuccessfulDialogue->SetActive(true);
}

void RobotSelectionHandler::OkButtonClicked(bool isNotEnoughCoinsDialogue) {
  Click();
  (isNotEnoughCoinsDialogue ? notEnoughCoinsDialogue : purchaseSuccessfulDialogue)
      ->SetActive(false);
  // Only the success dialog ends the walk-through.
  if (isShowingTutorial && !isNotEnoughCoinsDialogue) {
    SetButtonInteractAbles(true);
    isShowingTutorial = false;
    Animate(okButton, false);
    // Puts back the Buy or Select state that the walk-through had overridden.
    ShowRobot(currentRobot);
  }
}

void RobotSelectionHandler::SelectClicked() {
  Click();
  SoundManager::instance->SetSelectionScreenMusic(false);
  // The choice reaches the next scene through these shared values, so they are set before the
  // load.
  GameConstants::currentRobot = currentRobot;
  GameConstants::PlayLevel = true;
  SceneManager::LoadScene("GamePlay");
}

void RobotSelectionHandler::BackClicked() {
  Click();
  // Going back drops a pending video-unlocked play, so the flag cannot carry over to the next
  // level chosen.
  GameConstants::isWatchVideoLevel = false;
  GameConstants::PlayLevel = false;
  levelSelection->SetActive(true);
  levelSelectionCam->SetActive(true);
  gameObject().SetActive(false);
}

void RobotSelectionHandler::watchVideoToGetCoins() {
  Click();
  // Passes this screen as the listener; the coins are added in RewardedVideoComplete, not here.
  AdsUtility::showRewardedVideo(this);
}

void RobotSelectionHandler::RewardedVideoComplete() {
  Log::Info("Adding Coins");
  SavedProgress::EarnCoins(videoCoins);
  SetTotalCoins();
}

}  // namespace game
